# Warnings are errors in our own code; third-party code (GoogleTest) keeps its own flags.
# g++ 12 at -O3 warns falsely about overlapping copies inside std::string concatenation
# (-Wrestrict), so that one warning is off (clang, for the fuzz build, has no such warning).
function(orv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
    -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
    # With the sanitizers g++ 12 also warns falsely that std::regex's std::function members may
    # be used uninitialized.
    if(ORV_SANITIZE OR ORV_SANITIZE_THREAD)
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
  endif()
endfunction()

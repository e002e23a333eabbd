// Test stand-in for the program the launcher starts. It writes its own path to the file named by
// LAUNCHER_PROBE_RECORD; with LAUNCHER_PROBE_HOLD it keeps running until that file exists (so a
// test can hold the copy locked); with LAUNCHER_PROBE_ABORT it ends as a crashed program would;
// with LAUNCHER_PROBE_EXIT it ends with that exit code.
#include <windows.h>

#include <cstdlib>

namespace {

bool variable(const wchar_t* name, wchar_t* value, DWORD capacity) {
  const DWORD length = GetEnvironmentVariableW(name, value, capacity);
  return length > 0 && length < capacity;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t record[MAX_PATH + 1];
  if (variable(L"LAUNCHER_PROBE_RECORD", record, MAX_PATH + 1)) {
    wchar_t self[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
    HANDLE file = CreateFileW(record, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(file, self, length * sizeof(wchar_t), &written, nullptr);
      CloseHandle(file);
    }
  }
  wchar_t hold[MAX_PATH + 1];
  if (variable(L"LAUNCHER_PROBE_HOLD", hold, MAX_PATH + 1)) {
    for (int i = 0; i < 600 && GetFileAttributesW(hold) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
  }
  wchar_t abort[8];
  if (variable(L"LAUNCHER_PROBE_ABORT", abort, 8)) TerminateProcess(GetCurrentProcess(), 0xC0000005);
  wchar_t code[16];
  if (variable(L"LAUNCHER_PROBE_EXIT", code, 16)) return _wtoi(code);
  return 0;
}

// Ferrylet: starts the main program from a private copy in the temporary folder, waits for it
// and deletes the copy, so the program file beside the launcher is never locked or run in place.
// No window of its own; a message box only when something fails; the exit code is always 0.
#include <windows.h>

#include <string>

#include "launcher/launcher.h"

namespace {

using orv::launcher::kCopyFailed;
using orv::launcher::kStartFailed;

const wchar_t* wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

void showMessage(const std::u16string& text) {
  MessageBoxW(nullptr, wide(text), wide(orv::launcher::kErrorTitle), MB_OK | MB_ICONERROR);
}

void reportInternalError(int code) { showMessage(orv::launcher::internalErrorMessage(code)); }

bool isFile(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A name is taken when a file is there that cannot be deleted, e.g. an earlier copy still running.
bool occupied(const std::u16string& path) { return isFile(path) && !DeleteFileW(wide(path)); }

bool copyFile(const std::u16string& from, const std::u16string& to) {
  HANDLE source = CreateFileW(wide(from), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (source == INVALID_HANDLE_VALUE) return false;
  HANDLE target = CreateFileW(wide(to), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (target == INVALID_HANDLE_VALUE) {
    CloseHandle(source);
    return false;
  }
  bool ok = true;
  char block[4096];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(source, block, sizeof block, &read, nullptr)) {
      ok = false;
      break;
    }
    if (read == 0) break;
    DWORD written = 0;
    if (!WriteFile(target, block, read, &written, nullptr) || written != read) {
      ok = false;
      break;
    }
  }
  CloseHandle(target);
  CloseHandle(source);
  return ok;
}

void launch() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH + 1);
  const std::u16string own(reinterpret_cast<const char16_t*>(buffer), length > MAX_PATH ? 0 : length);
  if (const int error = orv::launcher::checkOwnPath(own)) return reportInternalError(error);

  const std::u16string data = orv::launcher::dataPath(own);
  if (!isFile(data)) return showMessage(orv::launcher::notFoundMessage(data));

  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD tempLength = GetTempPathW(MAX_PATH + 1, temp);
  const std::u16string tempFolder(reinterpret_cast<const char16_t*>(temp),
                                  tempLength > MAX_PATH ? 0 : tempLength);
  const std::u16string copy = orv::launcher::chooseCopyPath(
      orv::launcher::firstCopyPath(tempFolder, own), occupied);

  if (!copyFile(data, copy)) return reportInternalError(kCopyFailed);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(wide(copy), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &startup, &process);
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  DeleteFileW(wide(copy));
  if (!started) reportInternalError(kStartFailed);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  launch();
  return 0;
}

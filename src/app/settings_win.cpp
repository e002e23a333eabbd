// Where the settings file lives: the user's roaming application-data folder, "Orvandel" inside.
#include <windows.h>

#include <shlobj.h>

#include "app/settings.h"
#include "app/unicode.h"

namespace orv {

namespace {

std::u16string gPath;
bool gPathKnown = false;

constexpr wchar_t kFolderName[] = L"\\Orvandel";
constexpr char16_t kFileName[] = u"\\UserSettings_3.8.ini";

}  // namespace

void setSettingsPathForTest(const std::u16string& path) {
  gPath = path;
  gPathKnown = !path.empty();
}

std::u16string settingsPath() {
  if (gPathKnown) return gPath;
  wchar_t folder[MAX_PATH + 16] = {};
  if (SUCCEEDED(SHGetFolderPathW(nullptr, 26 /* CSIDL_APPDATA */, nullptr, 0, folder))) {
    lstrcatW(folder, kFolderName);
    CreateDirectoryW(folder, nullptr);  // fails harmlessly when it exists
    gPath = asU16(folder);
  } else {
    gPath.clear();
  }
  gPath += kFileName;
  gPathKnown = true;
  return gPath;
}

void loadSettings() {
  loadSettingsFrom(settingsPath());
}

bool saveSettingsIfChanged() {
  return saveSettingsIfChangedTo(settingsPath());
}

}  // namespace orv

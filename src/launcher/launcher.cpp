// The launcher: starts the main program from a private temporary copy. Placeholder until the
// launcher itself is built; it links against nothing of the program's own.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return 0; }

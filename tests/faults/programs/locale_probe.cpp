// Writes into the file named by its argument what the C runtime takes from the user's locale: its name, the decimal
// point and the ANSI code page. Shows that a program started as the player is runs under that locale.

#include <clocale>
#include <cstdio>

#include "nq/win32.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 2)
        return 2;
    const char* locale = std::setlocale(LC_ALL, "");
    std::FILE* file = ::_wfopen(argv[1], L"w");
    if (!file)
        return 1;
    std::fprintf(file, "%s|%s|%u", locale ? locale : "", std::localeconv()->decimal_point, ::GetACP());
    std::fclose(file);
    return 0;
}

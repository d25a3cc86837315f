// A Win32 message box as the program shows errors, so a test can see that
// Japanese text is drawn with real glyphs under Wine.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The button pressed comes back as the exit code: IDOK when Return closed it.
    return MessageBoxW(nullptr, L"画像を変換できませんでした。\nファイル: 写真.png",
                       L"Quadrafit", MB_OK | MB_ICONERROR);
}

// Checks, under Wine, that the faces the program draws with give real glyphs:
// Windows-only faces reach free fonts through the test prefix's
// replacements. Prints the font Wine used for each face; exits non-zero when
// one is not the expected stand-in or draws Japanese as missing-glyph boxes.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Draws one character black on white and returns the pixels.
std::vector<DWORD> draw(HDC dc, wchar_t character)
{
    constexpr int side = 64;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, side, side};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutW(dc, 4, 4, &character, 1);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    std::vector<DWORD> copy(pixels, pixels + side * side);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    return copy;
}

bool has_ink(const std::vector<DWORD>& pixels)
{
    for (DWORD pixel : pixels)
        if ((pixel & 0xffffff) != 0xffffff)
            return true;
    return false;
}

std::string utf8(const wchar_t* text)
{
    char buffer[256] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

// Asks for a face as the program would and checks which font Wine really
// loaded, its weight, and, for faces that must show Japanese, that
// two different kanji draw differently: every missing character draws the
// same box.
bool check(HDC dc, const wchar_t* face, const char* label, int weight, const wchar_t* loaded, bool japanese)
{
    LOGFONTW request{};
    request.lfHeight = -40;
    request.lfWeight = weight;
    request.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(request.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&request);
    HGDIOBJ old = SelectObject(dc, font);
    // GetTextFace, and the family in the outline metrics, give back the name
    // asked for even when replaced; the face name there is the loaded font's.
    std::vector<char> outline(GetOutlineTextMetricsW(dc, 0, nullptr));
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(outline.data());
    const bool has_metrics = !outline.empty() && GetOutlineTextMetricsW(dc, UINT(outline.size()), metrics);
    const std::string used_face =
        has_metrics ? utf8(reinterpret_cast<const wchar_t*>(outline.data() + UINT_PTR(metrics->otmpFaceName)))
                    : "?";
    const long used_weight = has_metrics ? metrics->otmTextMetrics.tmWeight : 0;
    const auto latin = draw(dc, L'Q');
    const auto first = draw(dc, L'\u753b');  // 画
    const auto second = draw(dc, L'\u50cf'); // 像
    SelectObject(dc, old);
    DeleteObject(font);

    const bool kanji = has_ink(first) && first != second;
    const bool good = used_face == utf8(loaded) && used_weight >= weight && has_ink(latin) && (kanji || !japanese);
    std::printf("%s %s -> %s, weight %ld%s\n", good ? "ok" : "FAIL", label, used_face.c_str(), used_weight,
                !japanese ? "" : kanji ? ", Japanese drawn" : ", Japanese as boxes");
    return good;
}

} // namespace

int main()
{
    HDC dc = CreateCompatibleDC(nullptr);
    SetBkMode(dc, TRANSPARENT);
    bool good = true;
    // Message boxes and dialogs draw with Tahoma, which Wine links to MS UI
    // Gothic for the characters it lacks.
    good &= check(dc, L"Tahoma", "Tahoma", FW_NORMAL, L"Tahoma", true);
    good &= check(dc, L"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af", "MS PGothic", FW_NORMAL, L"IPAPGothic", true);
    good &= check(dc, L"MS UI Gothic", "MS UI Gothic", FW_NORMAL, L"IPAPGothic", true);
    good &= check(dc, L"Impact", "Impact", FW_BOLD, L"DejaVu Sans Bold", false);
    DeleteDC(dc);
    return good ? 0 : 1;
}

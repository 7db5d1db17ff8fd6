#pragma once

#include <QIcon>
#include <QImage>

// The 17 type images of the variable pickers, drawn in code: 0 blank; 1-5 the letters C, T,
// N, N with a point and D in green, underlined; 6-10 the same letters in green; 11-15 in
// blue; 16 a red G. Indexes outside 0-16 give a null icon.
class CTypeImages
{
public:
    static constexpr int kCount = 17;
    static constexpr int kWidth = 8;
    static constexpr int kHeight = 9;

    static QImage Image(int index);
    static QIcon Icon(int index);
};

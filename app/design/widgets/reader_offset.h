#pragma once

namespace lm::design::widgets {

/// The offset a reader's question about a text of `length` characters stands for, read as Qt's
/// own text interfaces read it: -1 is the text's end, -2 the caret at `caret`, any other itself
/// (one outside the text stays outside, for the question to answer nothing).
inline int readerOffset(int offset, int length, int caret)
{
    if (offset == -1)
        return length;
    if (offset == -2)
        return caret;
    return offset;
}

} // namespace lm::design::widgets

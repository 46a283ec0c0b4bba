#pragma once

// How a listener is told a raised digit, the power of "10⁶" or "cm⁴": as its superscript
// character, which a screen reader names as a power in its own language, never as one more digit.

namespace lm::design {

/// The superscript form of a digit or of a sign a power may hold (+ - = ( )); any other
/// character as it is.
constexpr char16_t raisedForm(char16_t c)
{
    constexpr char16_t digits[] = u"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079";
    if (c >= u'0' && c <= u'9')
        return digits[c - u'0'];
    switch (c) {
    case u'+':
        return u'\u207A';
    case u'-':
        return u'\u207B';
    case u'=':
        return u'\u207C';
    case u'(':
        return u'\u207D';
    case u')':
        return u'\u207E';
    default:
        return c;
    }
}

} // namespace lm::design

/*
 * Converts GTİP codes between stored text, plain digit strings and the five boxes of 4, 2, 2, 2
 * and 2 digits, using pure string functions with no shared state.
 */
#include "core/gtip.h"

namespace velora::gtip {

QString dotted(const Boxes& boxes) {
    QString out = boxes[0];
    for (size_t i = 1; i < boxes.size(); ++i) {
        // Stops at the first box that follows a partly filled box or is itself empty: boxes
        // "0101", "21", "", "", "" give "0101.21".
        if (boxes[i - 1].size() != kBoxLengths[i - 1] || boxes[i].isEmpty())
            break;
        out += u'.';
        out += boxes[i];
    }
    return out;
}

QString heading(QStringView box1) {
    QString out = box1.left(2).toString();
    if (box1.size() > 2)
        out += u'.';
    out += box1.mid(2, 2);
    return out;
}

QString plain(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != u'.' && c != u'(' && c != u')')
            out += c;
    return out;
}

Boxes split(QStringView plainCode) {
    Boxes boxes;
    qsizetype from = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = plainCode.mid(from, kBoxLengths[i]).toString();
        from += kBoxLengths[i];
        // Once the code is used up, the remaining boxes stay empty: "01012" gives "0101", then
        // "2", then three empty boxes.
        if (from >= plainCode.size())
            break;
    }
    return boxes;
}

int digitCount(QStringView positionNumber) {
    int n = 0;
    for (QChar c : positionNumber)
        if (c != u'.')
            ++n;
    return n;
}

QString headingKey(QStringView positionNumber) {
    QString out;
    for (QChar c : positionNumber) {
        if (out.size() == 4)
            break;
        if (c != u'.')
            out += c;
    }
    return out;
}

QString digitsOnly(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

} // namespace velora::gtip

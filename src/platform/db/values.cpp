// Conversions between the values the program gives, what each field type
// holds, and what SQLite stores.
#include "platform/db/dbimpl.h"

#include <cmath>
#include <limits>

namespace db {

// Counts characters rather than UTF-16 units. It starts from the unit count and subtracts one for
// each high surrogate directly followed by a low one. For example, "a😀" is 3 units with a pair at
// indexes 1 and 2, giving 2. A lone surrogate counts as one character.
qsizetype CharacterCount(QStringView text)
{
    qsizetype n = text.size();
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            --n;
    return n;
}

// Takes 2 units for a valid surrogate pair and 1 otherwise, so a pair is never split. For example,
// "😀b" with count 1 gives 2 units and returns "😀". A count past the end stops at the text's
// length.
QString FirstCharacters(const QString& text, qsizetype count)
{
    qsizetype units = 0;
    for (qsizetype taken = 0; taken < count && units < text.size(); ++taken)
        units += text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate() ? 2 : 1;
    return text.left(units);
}

} // namespace db

namespace db::detail {

namespace {

bool isNull(const QVariant& v)
{
    // An invalid QVariant and a null one of any type both count as no value.
    return !v.isValid() || v.isNull();
}

// Bool counts as a number here, so true and false convert like 1 and 0. Strings, byte arrays and
// any type not listed are treated as text by callers.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void badValue(const QString& text, const QString& kind, const QString& field)
{
    throw DbError(QStringLiteral("'%1' is not a valid %2 value for field '%3'").arg(text, kind, field));
}

// Doubles and floats are rounded with nearbyint. Other numbers convert directly. Text is trimmed
// and tried as an integer first, then as a floating-point number, so "12.6" gives 13 and "1e3"
// gives 1000.
qint64 toInteger(const QVariant& v, const QString& field)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        double d = v.toDouble();
        // The 9e18 limit keeps the value inside qint64 before the cast, whose result would
        // otherwise be undefined.
        if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
            throw DbError(QStringLiteral("Value %1 is out of range for field '%2'").arg(floatToString(d), field));
        return qint64(std::nearbyint(d));
    }
    if (isNumber(v))
        return v.toLongLong();
    QString s = v.toString().trimmed();
    bool ok = false;
    qint64 i = s.toLongLong(&ok);
    if (ok)
        return i;
    // Passing &ok makes textToFloat report rather than throw, so the error raised below names
    // "integer" as the expected kind.
    double d = textToFloat(s, field, &ok);
    if (!ok || std::fabs(d) > 9.0e18)
        badValue(s, QStringLiteral("integer"), field);
    return qint64(std::nearbyint(d));
}

} // namespace

// Zero, including -0.0, prints as "0". Other values use up to 15 significant digits, so 0.1 gives
// "0.1" and 1e20 gives "1e+20".
QString floatToString(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}

// Works in two modes. With ok given, a failure sets it false and returns 0. Without ok, a failure
// throws DbError naming the field.
double textToFloat(const QString& s, const QString& field, bool* ok)
{
    bool good = false;
    double d = s.trimmed().toDouble(&good);
    if (ok) {
        *ok = good;
        return good ? d : 0;
    }
    if (!good)
        badValue(s, QStringLiteral("floating point"), field);
    return d;
}

// The check ignores case and surrounding blanks, so " yes " is true. Any other text sets *ok false
// and returns false. ok must not be null, since it is written unconditionally.
bool textToBool(const QString& s, bool* ok)
{
    const QString t = s.trimmed().toUpper();
    *ok = true;
    if (t == QLatin1String("T") || t == QLatin1String("TRUE") || t == QLatin1String("Y")
        || t == QLatin1String("YES") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("F") || t == QLatin1String("FALSE") || t == QLatin1String("N")
        || t == QLatin1String("NO") || t == QLatin1String("0"))
        return false;
    *ok = false;
    return false;
}

// Converts a given value to what a field of type holds, or throws DbError. Null stays null. size
// is the character limit of an Alpha field, and cut chooses whether longer text is shortened or
// kept whole.
QVariant toFieldValue(const QVariant& v, FieldType type, int size, const QString& field, bool cut)
{
    if (isNull(v))
        return QVariant();
    const bool text = !isNumber(v);
    // Blank text means no value for every field type except the two text types.
    if (text && v.toString().trimmed().isEmpty() && type != FieldType::Alpha && type != FieldType::Memo)
        return QVariant();
    switch (type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc: {
        qint64 i = toInteger(v, field);
        // Short takes -32768 to 32767; Long and AutoInc take the 32-bit range. For example,
        // "40000" for a Short passes toInteger and is then rejected here.
        qint64 lo = type == FieldType::Short ? -32768 : std::numeric_limits<qint32>::min();
        qint64 hi = type == FieldType::Short ? 32767 : std::numeric_limits<qint32>::max();
        if (i < lo || i > hi)
            throw DbError(QStringLiteral("Value %1 is out of range for field '%2'").arg(i).arg(field));
        return QVariant(int(i));
    }
    case FieldType::Number: {
        if (!text)
            return QVariant(v.toDouble());
        return QVariant(textToFloat(v.toString(), field));
    }
    case FieldType::Logical: {
        if (!text)
            return QVariant(v.typeId() == QMetaType::Double ? v.toDouble() != 0 : v.toLongLong() != 0);
        bool ok;
        bool b = textToBool(v.toString(), &ok);
        if (!ok)
            badValue(v.toString(), QStringLiteral("boolean"), field);
        return QVariant(b);
    }
    case FieldType::Alpha:
    case FieldType::Memo: {
        QString s;
        // Bools become "True" or "False", and floating values use floatToString, so 3.0 is stored
        // as "3".
        if (v.typeId() == QMetaType::Bool)
            s = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            s = floatToString(v.toDouble());
        else
            s = v.toString();
        // Counting characters, not units, keeps a surrogate pair whole. For example, size 3 turns
        // "abcd" into "abc".
        if (cut && type == FieldType::Alpha && size > 0 && CharacterCount(s) > size)
            s = FirstCharacters(s, size);
        // Empty text is kept as null, so "" and no value are stored alike.
        if (s.isEmpty())
            return QVariant();
        return QVariant(s);
    }
    }
    return QVariant();
}

namespace {

// A text as a message quotes it: short, and without characters that would
// end or break the message.
QString quoted(const QString& text)
{
    constexpr int kMostShown = 40;
    // Only the first 40 UTF-16 units are shown, followed by "...".
    QString shown = text.size() > kMostShown ? text.left(kMostShown) + QStringLiteral("...") : text;
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c == QChar(0x7f))
            c = QLatin1Char('?');
    return QLatin1Char('\'') + shown + QLatin1Char('\'');
}

} // namespace

// Returns an empty string when a stored value fits the field type. Otherwise it returns a phrase
// telling what the value holds instead. Blobs never fit, and text fields take any other value.
// Number and Logical fields take any number, while whole-number fields also check fraction and
// range.
QString misfitOf(const QVariant& stored, FieldType type)
{
    if (isNull(stored))
        return QString();
    const bool text = type == FieldType::Alpha || type == FieldType::Memo;
    const bool whole = type == FieldType::Short || type == FieldType::Long || type == FieldType::AutoInc;
    const QString expected = text    ? QStringLiteral("text")
                             : whole ? QStringLiteral("a whole number")
                             : type == FieldType::Logical ? QStringLiteral("true or false")
                                                          : QStringLiteral("a number");
    if (stored.typeId() == QMetaType::QByteArray) {
        const qsizetype bytes = stored.toByteArray().size();
        return QStringLiteral("holds a blob of %1 %2, where %3 is expected")
            .arg(bytes)
            .arg(bytes == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"), expected);
    }
    if (text)
        return QString();
    double number = 0;
    if (isNumber(stored)) {
        if (!whole)
            return QString();
        // Bools and integer types go through toLongLong, so true is checked as 1.
        number = stored.typeId() == QMetaType::Double ? stored.toDouble() : double(stored.toLongLong());
    } else {
        const QString s = stored.toString().trimmed();
        // A blank is no value, as an entry left empty.
        if (s.isEmpty())
            return QString();
        bool ok = false;
        // For Logical fields only the parse result matters: number stays 0, and the return below
        // follows.
        if (type == FieldType::Logical)
            textToBool(s, &ok);
        else
            number = s.toDouble(&ok);
        if (!ok)
            return QStringLiteral("holds the text %1, where %2 is expected").arg(quoted(s), expected);
        if (!whole)
            return QString();
    }
    // For example, 2.5 in a Long field gives "holds 2.5, not a whole number". Infinities and NaN
    // skip this test; NaN then fails both comparisons below and is reported as out of range.
    if (std::isfinite(number) && number != std::trunc(number))
        return QStringLiteral("holds %1, not a whole number").arg(floatToString(number));
    const double lo = type == FieldType::Short ? -32768 : double(std::numeric_limits<qint32>::min());
    const double hi = type == FieldType::Short ? 32767 : double(std::numeric_limits<qint32>::max());
    if (!(number >= lo && number <= hi))
        return QStringLiteral("holds %1, beyond the %2 to %3 the field takes")
            .arg(floatToString(number), floatToString(lo), floatToString(hi));
    return QString();
}

// Returns a message when the text has more characters than size; a size of 0 or less means no
// limit. For example, with size 2, "😀😀" is 4 units, passes the first test, counts as 2 characters
// and fits.
QString longerThanField(const QString& text, int size)
{
    // No text has fewer UTF-16 units than characters.
    if (size <= 0 || text.size() <= size)
        return QString();
    const qsizetype n = CharacterCount(text);
    return n > size ? QStringLiteral("holds %1 characters, more than the %2 the field takes").arg(n).arg(size)
                    : QString();
}

// A lenient reverse of toStorage: a stored value that can't be read as the field type becomes null
// instead of throwing.
QVariant fromStorage(const QVariant& v, FieldType type)
{
    if (isNull(v))
        return QVariant();
    switch (type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
        // Doubles and numeric text are rounded, so 7.6 or "7.6" gives 8.
        if (v.typeId() == QMetaType::Double)
            return QVariant(int(std::nearbyint(v.toDouble())));
        if (isNumber(v))
            return QVariant(int(v.toLongLong()));
        else {
            bool ok = false;
            double d = v.toString().trimmed().toDouble(&ok);
            return ok ? QVariant(int(std::nearbyint(d))) : QVariant();
        }
    case FieldType::Number:
        if (isNumber(v))
            return QVariant(v.toDouble());
        else {
            bool ok = false;
            double d = v.toString().trimmed().toDouble(&ok);
            return ok ? QVariant(d) : QVariant();
        }
    case FieldType::Logical:
        if (isNumber(v))
            return QVariant(v.toDouble() != 0);
        else {
            bool ok;
            bool b = textToBool(v.toString(), &ok);
            return ok ? QVariant(b) : QVariant();
        }
    case FieldType::Alpha:
    case FieldType::Memo: {
        // A stored double shows as floatToString gives it, so 3.0 reads back as "3".
        QString s = v.typeId() == QMetaType::Double ? floatToString(v.toDouble()) : v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    }
    return QVariant();
}

QVariant toStorage(const QVariant& v, FieldType type)
{
    if (isNull(v))
        return QVariant();
    // Logical values are stored as the integers 1 and 0; every other value passes through
    // unchanged.
    if (type == FieldType::Logical)
        return QVariant(v.toBool() ? 1 : 0);
    return v;
}

// Returns -1, 0 or 1. Null sorts before any value, and two nulls are equal. Numbers sort before
// text. Text compares with or without case as nocase says.
int compareValues(const QVariant& a, const QVariant& b, bool nocase)
{
    // The common cases first: both values of the same stored kind.
    const int ta = a.typeId(), tb = b.typeId();
    // Reading constData directly is valid only because both type ids match. Nulls are excluded so
    // that their ordering is left to the general rules below.
    if (ta == tb && !a.isNull() && !b.isNull()) {
        if (ta == QMetaType::Double) {
            double x = *static_cast<const double*>(a.constData()), y = *static_cast<const double*>(b.constData());
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (ta == QMetaType::Int) {
            int x = *static_cast<const int*>(a.constData()), y = *static_cast<const int*>(b.constData());
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (ta == QMetaType::QString) {
            int c = QString::compare(*static_cast<const QString*>(a.constData()), *static_cast<const QString*>(b.constData()),
                                     nocase ? Qt::CaseInsensitive : Qt::CaseSensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
    }
    const bool an = isNull(a), bn = isNull(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const bool anum = isNumber(a), bnum = isNumber(b);
    if (anum && bnum) {
        // If either side is a double, both compare as doubles, so Int 2 against Double 2.5 gives
        // -1. Otherwise they compare as qint64.
        if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) {
            double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A number against text puts the number first, so (3, "abc") gives -1.
    if (anum != bnum)
        return anum ? -1 : 1;
    int c = QString::compare(a.toString(), b.toString(), nocase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace db::detail

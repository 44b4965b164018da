/*
 * Maps font names of the form base-style onto installed families and builds QFonts for them. parse
 * splits a name and strips its decorations; stylesBySuffix decides whether the style part is known
 * and which weight and slant it carries; familiesByBase gives the family. An unknown style or an
 * unknown base yields no font. Every font made here lists the CJK family second, as a fallback
 * behind the chosen family.
 */
#include "platform/ui/FontRegistry.h"

#include <QHash>

namespace ui {

namespace {

const QString sans = QStringLiteral("Liberation Sans");
const QString serif = QStringLiteral("Liberation Serif");
const QString mono = QStringLiteral("Liberation Mono");
const QString dejaVuSans = QStringLiteral("DejaVu Sans");
const QString dejaVuSerif = QStringLiteral("DejaVu Serif");
const QString dejaVuMono = QStringLiteral("DejaVu Sans Mono");
const QString cjk = QStringLiteral("WenQuanYi Micro Hei");

// By the name's base, without its style suffix and without "PS"/"MT" decorations.
const QHash<QString, QString>& familiesByBase()
{
    // Keys are compared exactly, case included, so a name matches only after parse has cut off its
    // last dash part and any trailing MT and PS; a key with spaces matches only a name that has no
    // dash in it.
    static const QHash<QString, QString> families{
        {QStringLiteral("Helvetica"), sans},
        {QStringLiteral("HelveticaNeue"), sans},
        {QStringLiteral("Arial"), sans},
        {QStringLiteral("ArialHebrew"), sans},
        {QStringLiteral("Verdana"), dejaVuSans},
        {QStringLiteral("TimesNewRoman"), serif},
        {QStringLiteral("Times"), serif},
        {QStringLiteral("Baskerville"), serif},
        {QStringLiteral("Cochin"), serif},
        {QStringLiteral("Georgia"), dejaVuSerif},
        {QStringLiteral("Courier"), mono},
        {QStringLiteral("CourierNew"), mono},
        {QStringLiteral("Menlo"), dejaVuMono},
        {QStringLiteral("Fixedsys Excelsior 3.01"), dejaVuMono},
        {QStringLiteral("SimSun"), cjk},
        {QStringLiteral("DFPShaoNvW5"), cjk},
        {QStringLiteral("STHeitiSC"), cjk},
        {QStringLiteral("PingFangSC"), cjk},
    };
    return families;
}

struct Style {
    bool bold = false;
    bool italic = false;
};

const QHash<QString, Style>& stylesBySuffix()
{
    // The empty key admits names with no style part, such as "ArialHebrew". A suffix missing here,
    // such as "Condensed" in "Helvetica-Condensed", makes familyForName answer empty even when the
    // base is known.
    static const QHash<QString, Style> styles{
        {QString(), {}},
        {QStringLiteral("Regular"), {}},
        {QStringLiteral("Roman"), {}},
        {QStringLiteral("Light"), {}},
        {QStringLiteral("Medium"), {}},
        {QStringLiteral("GB"), {}},
        {QStringLiteral("Bold"), {true, false}},
        {QStringLiteral("Italic"), {false, true}},
        {QStringLiteral("Oblique"), {false, true}},
        {QStringLiteral("BoldItalic"), {true, true}},
        {QStringLiteral("BoldOblique"), {true, true}},
    };
    return styles;
}

QString withoutSuffix(QString text, const QString& suffix)
{
    if (text.endsWith(suffix))
        text.chop(suffix.size());
    return text;
}

struct ParsedName {
    QString base;
    QString style;
};

// "TimesNewRomanPS-BoldItalicMT" -> "TimesNewRoman", "BoldItalic"; "ArialMT" -> "Arial", "".
ParsedName parse(const QString& name)
{
    // Only the last dash splits, so "A-B-Bold" keeps "A-B" as its base. MT is stripped before PS,
    // which is what reduces a base like "TimesNewRomanPSMT" to "TimesNewRoman".
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    const QString base = dash < 0 ? name : name.left(dash);
    const QString style = dash < 0 ? QString() : name.mid(dash + 1);
    return {withoutSuffix(withoutSuffix(base, QStringLiteral("MT")), QStringLiteral("PS")),
            withoutSuffix(style, QStringLiteral("MT"))};
}

} // namespace

QString FontRegistry::familyForName(const QString& name)
{
    const ParsedName parsed = parse(name);
    if (!stylesBySuffix().contains(parsed.style))
        return QString();
    return familiesByBase().value(parsed.base);
}

std::optional<QFont> FontRegistry::fontWithName(const QString& name, qreal size)
{
    const QString family = familyForName(name);
    if (family.isEmpty())
        return std::nullopt;
    // familyForName has already checked that the style is a key, so value() finds a real entry
    // here rather than the default non-bold, non-italic Style.
    const Style style = stylesBySuffix().value(parse(name).style);
    return make(family, size, style.bold, style.italic);
}

QFont FontRegistry::systemFont(qreal size)
{
    return make(sans, size, false, false);
}

QFont FontRegistry::boldSystemFont(qreal size)
{
    return make(sans, size, true, false);
}

QFont FontRegistry::make(const QString& family, qreal size, bool bold, bool italic)
{
    QFont font;
    // CJK text falls back to the CJK family whatever the first family is.
    font.setFamilies({family, cjk});
    // Rounds to whole pixels and never goes below 1: 12.5 becomes 13, while 0.3 rounds to 0 and is
    // raised to 1.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace ui

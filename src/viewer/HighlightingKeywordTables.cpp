/*
 * Holds the keyword lists for each language as function-local statics, each built on its first
 * call and returned by reference afterwards. Shared lists (numeric types, geometry types, header
 * directives) come from helpers and recur with different colours. Since a later list wins, the
 * order inside each table decides the final colour of repeated words.
 */
#include "viewer/HighlightingKeywordTables.h"

QColor HighlightingKeywordTables::rgb(int red, int green, int blue)
{
    // Opaque colours only; QColor gives full alpha when none is passed.
    return QColor(red, green, blue);
}

QStringList HighlightingKeywordTables::words(std::initializer_list<const char*> list)
{
    QStringList result;
    result.reserve(qsizetype(list.size()));
    for (const char* word : list)
        result.append(QString::fromLatin1(word));
    return result;
}

QStringList HighlightingKeywordTables::numericTypes()
{
    return words({"byte", "short", "int", "long", "char", "float", "double", "boolean", "unsigned"});
}

QStringList HighlightingKeywordTables::geometryTypes()
{
    return words({"CGRect", "CGPoint", "NSRange", "CTFramesetterRef", "CGMutablePathRef", "CFAttributedStringRef"});
}

QStringList HighlightingKeywordTables::headerDirectives()
{
    return words({"#ifndef", "#endif", "#include", "typedef", "struct"});
}

const QList<HighlightingKeywordTables::KeywordList>& HighlightingKeywordTables::objectiveC()
{
    // Several words are repeated across lists and end in the later list's colour.
    // "@implementation", "@synthesize", "@end" and "YES" take the third list's red over the second
    // list's colour, and "NSRange" takes the class list's colour over the geometry types' colour.
    static const QList<KeywordList> lists{
        {geometryTypes(), rgb(160, 82, 45)},
        {words({"id", "_cmd", "@implementation", "@synthesize", "return", "void", "self", "while", "if", "else",
                "for", "@end", "super", "YES", "nil"}),
         rgb(193, 63, 178)},
        {words({"@class", "@interface", "@implementation", "@public", "@private", "@protected", "@try", "@catch",
                "@throw", "@finally", "@end", "@protocol", "@selector", "@synchronized", "@encode", "@defs",
                "@optional", "@required", "@property", "@dynamic", "@synthesize", "BOOL", "YES", "NO", "getter",
                "setter", "readwrite", "readonly", "assign", "retain", "copy", "nonatomic"}),
         rgb(203, 46, 31)},
        {words({"#import", "#define", "#if"}), rgb(128, 138, 135)},
        {words({"NSArray", "UIColor", "UIImageView", "UIImage", "NSSet", "UIEvent", "UIView", "NSUInteger", "NSRange",
                "NSMutableAttributedString", "NSString", "UIFont", "NSAttributedString"}),
         rgb(110, 50, 170)},
        {numericTypes(), rgb(203, 46, 31)},
    };
    return lists;
}

const QList<HighlightingKeywordTables::KeywordList>& HighlightingKeywordTables::java()
{
    // One list only, so no word here is recoloured by another.
    static const QList<KeywordList> lists{
        {words({"abstract", "boolean", "break", "byte", "case", "catch", "char", "class", "continue", "default",
                "do", "double", "else", "extends", "false", "final", "finally", "float", "for", "if", "implements",
                "import", "instanceof", "int", "interface", "long", "native", "new", "null", "package", "private",
                "protected", "public", "return", "short", "static", "super", "switch", "synchronized", "this",
                "throw", "throws", "transient", "try", "true", "void", "volatile", "while"}),
         rgb(110, 50, 170)},
    };
    return lists;
}

const QList<HighlightingKeywordTables::KeywordList>& HighlightingKeywordTables::cHeader()
{
    // Header directives and geometry types share one colour. None of their words is repeated in
    // another list here, so the order does not matter in this table.
    static const QList<KeywordList> lists{
        {headerDirectives(), rgb(160, 82, 45)},
        {numericTypes(), rgb(193, 63, 178)},
        {geometryTypes(), rgb(160, 82, 45)},
    };
    return lists;
}

const QList<HighlightingKeywordTables::KeywordList>& HighlightingKeywordTables::c()
{
    // The second list repeats most numeric types, so "int", "long", "char", "float", "double",
    // "short" and "unsigned" end in (65, 105, 225). Only "byte" and "boolean" keep the first
    // colour. "typedef" and "struct" likewise end in the header directives' colour, which comes
    // last.
    static const QList<KeywordList> lists{
        {numericTypes(), rgb(193, 63, 178)},
        {words({"auto", "break", "case", "const", "continue", "default", "do", "double", "else", "enum", "extern",
                "float", "for", "goto", "if", "int", "long", "register", "return", "short", "signed", "sizeof",
                "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while", "char",
                "inline", "restrict", "_Bool", "_Complex", "_Imaginary", "_Generic"}),
         rgb(65, 105, 225)},
        {headerDirectives(), rgb(110, 50, 170)},
    };
    return lists;
}

/*
 * Builds one language model per generated table on the first lookup and keeps them all for the
 * program's life in a registry searched by code. Each model folds the table's letters into sets,
 * so that lookups which fold their argument match them, takes its script from those letters, and
 * reads the pair string as triples into a hash of strengths.
 */
#include "encoding/LanguageModel.h"

#include <QHash>

#include <memory>
#include <vector>

namespace {

// More letters than any alphabet has: the signs of a script of words or syllables.
constexpr qsizetype fewestIdeographicLetters = 1000;

} // namespace

char16_t LanguageModel::fold(QChar letter)
{
    const char16_t small = letter.toLower().unicode();
    switch (small) {
    case u'\u015F':  // ş
        return u'\u0219';
    case u'\u0163':  // ţ
        return u'\u021B';
    default:
        return small;
    }
}

namespace {

QSet<char16_t> unitsOf(const char16_t* units)
{
    QSet<char16_t> set;
    for (const char16_t* unit = units; *unit; ++unit)
        set.insert(LanguageModel::fold(QChar(*unit)));
    return set;
}

QChar::Script mostCommonScript(const QSet<char16_t>& letters)
{
    QHash<int, int> counts;
    for (const char16_t letter : letters) {
        const QChar::Script script = QChar(letter).script();
        // Common and inherited letters, such as marks, say nothing of the script; with none left
        // the answer is Script_Unknown.
        if (script != QChar::Script_Common && script != QChar::Script_Inherited)
            ++counts[script];
    }
    int best = QChar::Script_Unknown;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (best == QChar::Script_Unknown || it.value() > counts.value(best))
            best = it.key();
    }
    return QChar::Script(best);
}

class Registry {
public:
    static const Registry& instance()
    {
        // Built on the first call; a function-local static is initialized once even when threads
        // race to it.
        static const Registry registry;
        return registry;
    }

    const LanguageModel* named(QLatin1StringView code) const
    {
        for (const std::unique_ptr<LanguageModel>& model : models_) {
            if (model->code() == code)
                return model.get();
        }
        return nullptr;
    }

private:
    Registry()
    {
        for (std::size_t index = 0; index < LanguageTables::tableCount; ++index)
            models_.push_back(std::make_unique<LanguageModel>(LanguageTables::tables[index]));
    }

    std::vector<std::unique_ptr<LanguageModel>> models_;
};

} // namespace

const LanguageModel* LanguageModel::named(QLatin1StringView code)
{
    return Registry::instance().named(code);
}

LanguageModel::LanguageModel(const LanguageTables::Table& table)
    : code_(table.code), letters_(unitsOf(table.letters)), foreignLetters_(unitsOf(table.foreignLetters))
{
    script_ = mostCommonScript(letters_);
    ideographic_ = letters_.size() >= fewestIdeographicLetters;
    // Each triple is two units and a digit from '1' to '9', stored as 1 to 9 so that pair() gives
    // 1/9 to 1; the walk stops at the first triple with a zero unit, and a repeated pair keeps its
    // last digit.
    for (const char16_t* pair = table.pairs; pair[0] && pair[1] && pair[2]; pair += 3)
        pairs_.insert(key(fold(QChar(pair[0])), fold(QChar(pair[1]))), quint8(pair[2] - u'0'));
}

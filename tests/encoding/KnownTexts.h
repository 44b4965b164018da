/*
 * Sample texts in many scripts for the encoding tests, kept as UTF-8 literals in namespace
 * KnownTexts. A KnownText record pairs a label and a literal with the encoding a file of that text
 * is written in. Most languages come as a paragraph plus a one-sentence short form, and PageTexts
 * reuses several of them.
 */
#pragma once

#include "platform/foundation/StringEncoding.h"

#include <QString>

#include <ostream>

// Texts in many scripts, each with the encoding a file of it is written in.
struct KnownText {
    const char* label;
    // Must hold UTF-8: text() reads it with fromUtf8, so the source literals must be compiled as
    // UTF-8, or every non-ASCII character comes out wrong.
    const char* utf8;
    // The encoding a file of this text is written in; the literal itself stays UTF-8.
    ns::StringEncoding::Number encoding;

    // Builds a new QString on every call.
    QString text() const { return QString::fromUtf8(utf8); }
};

inline std::ostream& operator<<(std::ostream& out, const KnownText& known)
{
    // gtest prints a test parameter through this, so failures show the label rather than the raw
    // struct bytes.
    return out << known.label;
}

namespace KnownTexts {

using ns::StringEncoding;

// Several sentences, written as separate literals that the compiler joins into one string; the
// short form below is a single sentence in the same language.
inline constexpr const char* japanese =
    "私たちの町には古い図書館があります。毎週土曜日になると、子供たちが集まって本を読んだり、友達と話したりします。"
    "図書館の隣には小さな喫茶店があり、そこのコーヒーはとても美味しいと評判です。春には桜が咲き、多くの人が写真を"
    "撮りに来ます。夏は暑いですが、川の近くを歩くと涼しい風が吹いてきます。秋になると紅葉が美しく、冬には雪が静か"
    "に降り積もります。この町で暮らすことは、本当に幸せなことだと思います。";
inline constexpr const char* japaneseShort = "今日は天気がとても良いので、公園へ散歩に行きました。";
inline constexpr const char* simplifiedChinese =
    "我们的城市有一座古老的图书馆。每个星期六，孩子们都会聚集在那里读书，或者和朋友们聊天。图书馆旁边有一家小咖啡"
    "馆，那里的咖啡非常好喝。春天的时候，樱花盛开，很多人来这里拍照。夏天虽然很热，但是在河边散步的时候，会有凉爽"
    "的风吹过来。秋天的树叶非常美丽，冬天的雪静静地落下。在这个城市生活，真是一件幸福的事情。";
inline constexpr const char* simplifiedChineseShort = "今天天气很好，我们一起去公园散步吧。";
inline constexpr const char* traditionalChinese =
    "我們的城市有一座古老的圖書館。每個星期六，孩子們都會聚集在那裡讀書，或者和朋友們聊天。圖書館旁邊有一家小咖啡"
    "館，那裡的咖啡非常好喝。春天的時候，櫻花盛開，很多人來這裡拍照。夏天雖然很熱，但是在河邊散步的時候，會有涼爽"
    "的風吹過來。秋天的樹葉非常美麗，冬天的雪靜靜地落下。在這個城市生活，真是一件幸福的事情。";
inline constexpr const char* traditionalChineseShort = "今天天氣很好，我們一起去公園散步吧。";
inline constexpr const char* korean =
    "우리 마을에는 오래된 도서관이 있습니다. 매주 토요일이 되면 아이들이 모여서 책을 읽거나 친구들과 이야기를 "
    "나눕니다. 도서관 옆에는 작은 찻집이 있는데, 그곳의 커피는 아주 맛있다고 소문이 났습니다. 봄에는 벚꽃이 피고 "
    "많은 사람들이 사진을 찍으러 옵니다. 여름은 덥지만 강가를 걸으면 시원한 바람이 불어옵니다. 가을에는 단풍이 "
    "아름답고 겨울에는 눈이 조용히 내립니다.";
inline constexpr const char* koreanShort = "오늘은 날씨가 정말 좋아서 공원에 산책하러 갔습니다.";
// PageTexts takes russian, greek and hebrew, with their short forms, as its ru, el and he rows, so
// edits here change that table too.
inline constexpr const char* russian =
    "В нашем городе есть старая библиотека. Каждую субботу дети собираются там, чтобы читать книги или "
    "разговаривать с друзьями. Рядом с библиотекой находится маленькое кафе, где варят очень вкусный кофе. "
    "Весной здесь цветут деревья, и многие люди приходят фотографировать. Летом бывает жарко, но у реки всегда "
    "дует прохладный ветер. Осенью листья становятся красными и жёлтыми, а зимой тихо падает снег.";
inline constexpr const char* russianShort = "Сегодня отличная погода, и мы пошли гулять в парк.";
inline constexpr const char* greek =
    "Στην πόλη μας υπάρχει μια παλιά βιβλιοθήκη. Κάθε Σάββατο τα παιδιά μαζεύονται εκεί για να διαβάσουν "
    "βιβλία ή να μιλήσουν με τους φίλους τους. Δίπλα στη βιβλιοθήκη υπάρχει ένα μικρό καφενείο που φτιάχνει "
    "πολύ νόστιμο καφέ. Την άνοιξη ανθίζουν τα δέντρα και πολλοί άνθρωποι έρχονται να φωτογραφίσουν. Το "
    "καλοκαίρι κάνει ζέστη, αλλά κοντά στο ποτάμι φυσάει πάντα δροσερός αέρας.";
inline constexpr const char* greekShort = "Σήμερα ο καιρός είναι υπέροχος και πήγαμε βόλτα στο πάρκο.";
inline constexpr const char* hebrew =
    "בעיר שלנו יש ספרייה ישנה. בכל שבת הילדים מתאספים שם כדי לקרוא ספרים או לדבר עם החברים שלהם. ליד "
    "הספרייה יש בית קפה קטן שמכין קפה טעים מאוד. באביב הפרחים פורחים ואנשים רבים באים לצלם. בקיץ חם מאוד, "
    "אבל ליד הנהר תמיד נושבת רוח קרירה.";
inline constexpr const char* hebrewShort = "היום מזג האוויר נהדר והלכנו לטייל בפארק.";
inline constexpr const char* turkish =
    "Şehrimizde eski bir kütüphane var. Her cumartesi çocuklar orada toplanıp kitap okuyor ya da "
    "arkadaşlarıyla sohbet ediyor. Kütüphanenin yanında çok lezzetli kahve yapan küçük bir kafe bulunuyor. "
    "İlkbaharda ağaçlar çiçek açıyor ve birçok insan fotoğraf çekmeye geliyor. Yazın hava sıcak oluyor, ama "
    "nehrin yanında her zaman serin bir rüzgâr esiyor.";
inline constexpr const char* turkishShort = "Bugün hava çok güzel, parkta yürüyüşe çıktık.";
inline constexpr const char* french =
    "Dans notre ville, il y a une vieille bibliothèque. Chaque samedi, les enfants s'y réunissent pour lire des "
    "livres ou bavarder avec leurs amis. À côté de la bibliothèque se trouve un petit café où l'on prépare un "
    "café très savoureux. Au printemps, les arbres fleurissent et beaucoup de gens viennent prendre des photos. "
    "L'été, il fait chaud, mais près de la rivière souffle toujours un vent frais.";
inline constexpr const char* frenchShort = "Le café était délicieux, même après une longue journée.";
// German has a single sentence and no short form.
inline constexpr const char* german = "Die Straße führt über die Brücke zum größten Schloss in Österreich.";

} // namespace KnownTexts

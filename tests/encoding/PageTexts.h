/*
 * Tables that code-page detection is tested against. `texts` gives each language code a
 * one-sentence text and a paragraph, and `pages` pairs each code page with the language codes
 * whose texts a file in that page holds. The tables are joined only through those code strings: a
 * code in `pages` names the `language` field of a row in `texts`. Seven rows take their texts from
 * KnownTexts, and the rest are literals here. Both arrays are inline constexpr, so every file that
 * includes the header shares one definition.
 */
#pragma once

#include "KnownTexts.h"
#include "platform/foundation/StringEncoding.h"

#include <QList>
#include <QString>

// Texts in the languages each code page is written in, a sentence and a few of each:
// the table the detection of code pages is held to.
namespace PageTexts {

using ns::StringEncoding;

// One row of `texts`: a language code and two UTF-8 texts in that language. The pointers refer to
// string literals, which live for the whole program, so rows can be copied freely.
struct LanguageText {
    // A lower-case code, or zh_Hant for the traditional Chinese row. Each code appears once in
    // `texts`, and codes in `pages` must match it exactly, including case and the underscore.
    const char* language;
    // A single sentence; the ru, el, he, ja, zh, zh_Hant and ko rows reuse the short forms from
    // KnownTexts.
    const char* shortText;
    // A paragraph of several sentences in the same language, much longer than the short text. In
    // most rows it is on the same everyday topics: a library by a river, a café and spring.
    const char* longText;
};

// Each code used in `pages` has a row here, and each row is named by at least one page; ca, for
// one, is named only by ISO8859_1. The ru, el, he, ja, zh, zh_Hant and ko rows point at
// KnownTexts, so changing those constants changes this table too. Adjacent literals are joined
// into one string, so the space at the end of a paragraph line must stay inside its quotes.
inline constexpr LanguageText texts[] = {
    {"en", "The weather is lovely today, so we are going for a walk in the park.",
     "Our town has an old library near the river. Every Saturday the children meet there to read books or talk "
     "with their friends. Next to the library there is a small coffee shop where they make very good coffee. In "
     "spring the trees blossom and many people come to take photographs."},
    {"fr", "Le café était délicieux, même après une longue journée.",
     "Dans notre ville, il y a une vieille bibliothèque près de la rivière. Chaque samedi, les enfants s'y "
     "réunissent pour lire des livres ou bavarder avec leurs amis. Juste à côté se trouve un petit café où l'on "
     "prépare un café très savoureux. Au printemps, les arbres fleurissent et beaucoup de gens viennent prendre "
     "des photos. Ça ne coûte rien, et c'est très agréable."},
    {"de", "Die Straße führt über die Brücke zum größten Schloss in Österreich.",
     "In unserer Stadt gibt es eine alte Bibliothek am Fluss. Jeden Samstag treffen sich dort die Kinder, um "
     "Bücher zu lesen oder mit ihren Freunden zu plaudern. Gleich daneben liegt ein kleines Café, in dem man sehr "
     "guten Kaffee bekommt. Im Frühling blühen die Bäume, und viele Leute kommen, um Fotos zu machen. Äpfel und "
     "Birnen gibt es auf dem Markt gegenüber."},
    {"es", "El niño comió una manzana en el jardín de su abuela.",
     "En nuestra ciudad hay una biblioteca antigua junto al río. Cada sábado los niños se reúnen allí para leer "
     "libros o charlar con sus amigos. Al lado hay una pequeña cafetería donde preparan un café muy sabroso. En "
     "primavera los árboles florecen y mucha gente viene a hacer fotografías. ¿Quién no querría vivir aquí?"},
    {"pt", "A menina comeu pão com manteiga na varanda da avó.",
     "Na nossa cidade há uma biblioteca antiga perto do rio. Todos os sábados as crianças reúnem-se lá para ler "
     "livros ou conversar com os amigos. Ao lado fica um pequeno café onde se prepara um café muito saboroso. Na "
     "primavera as árvores florescem e muitas pessoas vêm tirar fotografias. As lições começam às nove horas."},
    {"it", "Il caffè è già pronto, vuoi un po' di latte?",
     "Nella nostra città c'è una vecchia biblioteca vicino al fiume. Ogni sabato i bambini si riuniscono lì per "
     "leggere libri o chiacchierare con gli amici. Accanto c'è un piccolo bar dove preparano un caffè molto "
     "buono. In primavera gli alberi fioriscono e molte persone vengono a scattare fotografie. Perché non venite "
     "anche voi? Così potrete vedere la città più bella del mondo."},
    {"nl", "Wij hebben één keer geëxperimenteerd met zelfgemaakte crème.",
     "In onze stad staat een oude bibliotheek bij de rivier. Elke zaterdag komen de kinderen daar samen om "
     "boeken te lezen of met hun vrienden te praten. Ernaast is een klein café waar heerlijke koffie wordt gezet. "
     "In de lente bloeien de bomen en komen veel mensen foto's maken. Zij zijn geïnteresseerd in de geschiedenis "
     "van het gebouw, dat één van de oudste is."},
    {"ca", "La plaça és plena de gent que balla al so de la música.",
     "A la nostra ciutat hi ha una biblioteca antiga a prop del riu. Cada dissabte els nens s'hi reuneixen per "
     "llegir llibres o xerrar amb els amics. Al costat hi ha un cafè petit on preparen un cafè molt bo. A la "
     "primavera els arbres floreixen i molta gent ve a fer fotografies de la col·lecció."},
    {"da", "Vi spiste rødgrød med fløde på den søde lille kro.",
     "I vores by ligger et gammelt bibliotek ved åen. Hver lørdag mødes børnene der for at læse bøger eller "
     "snakke med deres venner. Ved siden af er der en lille café, hvor de laver meget god kaffe. Om foråret "
     "blomstrer træerne, og mange mennesker kommer for at tage billeder. Ærlig talt er det byens bedste sted."},
    {"sv", "Vi åt smörgåsar och drack kaffe på den gröna ängen.",
     "I vår stad finns ett gammalt bibliotek vid ån. Varje lördag samlas barnen där för att läsa böcker eller "
     "prata med sina vänner. Bredvid ligger ett litet kafé där man brygger väldigt gott kaffe. På våren blommar "
     "träden och många människor kommer för att ta foton. Även på vintern är det vackert där."},
    {"nb", "Vi gikk en tur langs fjorden før frokost i går.",
     "I byen vår ligger et gammelt bibliotek ved elva. Hver lørdag samles barna der for å lese bøker eller prate "
     "med vennene sine. Ved siden av ligger en liten kafé som lager veldig god kaffe. Om våren blomstrer trærne, "
     "og mange mennesker kommer for å ta bilder. Øya i fjorden er også verdt et besøk."},
    {"fi", "Järven rannalla on pieni mökki, jossa äiti keittää kahvia.",
     "Kaupungissamme on vanha kirjasto joen rannalla. Joka lauantai lapset kokoontuvat sinne lukemaan kirjoja "
     "tai juttelemaan ystäviensä kanssa. Kirjaston vieressä on pieni kahvila, jossa keitetään erittäin hyvää "
     "kahvia. Keväällä puut kukkivat ja monet ihmiset tulevat ottamaan valokuvia."},
    {"is", "Það er gott veður í dag og við förum í göngutúr.",
     "Í bænum okkar er gamalt bókasafn við ána. Á hverjum laugardegi hittast börnin þar til að lesa bækur eða "
     "spjalla við vini sína. Við hliðina er lítið kaffihús þar sem búið er til mjög gott kaffi. Á vorin "
     "blómstra trén og margir koma til að taka myndir. Ýmsir segja að þetta sé fallegasti staðurinn."},
    {"et", "Õhtul jõime teed ja sõime värskeid mustikaid.",
     "Meie linnas on jõe ääres vana raamatukogu. Igal laupäeval kogunevad lapsed sinna raamatuid lugema või "
     "sõpradega juttu ajama. Kõrval on üks väike kohvik, kus keedetakse väga head kohvi. Kevadel puud õitsevad "
     "ja paljud inimesed tulevad pilte tegema. Šokolaadi ja žele saab ka osta."},
    {"cs", "Dobrý den, jak se máte?",
     "V našem městě je stará knihovna u řeky. Každou sobotu se tam scházejí děti, aby četly knihy nebo si "
     "povídaly s přáteli. Vedle knihovny je malá kavárna, kde vaří velmi dobrou kávu. Na jaře kvetou stromy a "
     "mnoho lidí sem chodí fotografovat. Příliš žluťoučký kůň úpěl ďábelské ódy."},
    {"sk", "Dnes je krásny deň a ideme sa prejsť do parku.",
     "V našom meste je stará knižnica pri rieke. Každú sobotu sa tam stretávajú deti, aby čítali knihy alebo sa "
     "rozprávali s kamarátmi. Vedľa knižnice je malá kaviareň, kde varia veľmi dobrú kávu. Na jar kvitnú stromy "
     "a veľa ľudí sem chodí fotografovať."},
    {"pl", "Zażółć gęślą jaźń, powiedział nauczyciel z uśmiechem.",
     "W naszym mieście jest stara biblioteka nad rzeką. W każdą sobotę dzieci spotykają się tam, żeby czytać "
     "książki albo rozmawiać z przyjaciółmi. Obok biblioteki znajduje się mała kawiarnia, w której parzą bardzo "
     "dobrą kawę. Wiosną kwitną drzewa i wielu ludzi przychodzi robić zdjęcia."},
    {"hu", "Árvíztűrő tükörfúrógép, mondta a szerelő nevetve.",
     "A városunkban van egy régi könyvtár a folyó partján. Minden szombaton a gyerekek ott gyűlnek össze, hogy "
     "könyveket olvassanak vagy beszélgessenek a barátaikkal. A könyvtár mellett van egy kis kávézó, ahol nagyon "
     "finom kávét főznek. Tavasszal virágoznak a fák, és sok ember jön fényképezni."},
    {"sl", "Danes je lepo vreme, zato gremo na sprehod čez most.",
     "V našem mestu je stara knjižnica ob reki. Vsako soboto se tam zbirajo otroci, da berejo knjige ali "
     "klepetajo s prijatelji. Poleg knjižnice je majhna kavarna, kjer kuhajo zelo dobro kavo. Spomladi cvetijo "
     "drevesa in veliko ljudi pride fotografirat. Čeprav je šola že končana, se otroci še vedno učijo."},
    {"hr", "Danas je lijepo vrijeme pa idemo u šetnju pokraj rijeke.",
     "U našem gradu nalazi se stara knjižnica pokraj rijeke. Svake subote djeca se ondje okupljaju kako bi "
     "čitala knjige ili razgovarala s prijateljima. Pokraj knjižnice nalazi se mali kafić u kojem kuhaju vrlo "
     "dobru kavu. U proljeće drveće cvjeta i mnogo ljudi dolazi fotografirati. Đurđa je šutke gledala čamce."},
    {"ro", "Astăzi vremea este frumoasă, așa că mergem în parc.",
     "În orașul nostru există o bibliotecă veche lângă râu. În fiecare sâmbătă copiii se adună acolo ca să "
     "citească cărți sau să stea de vorbă cu prietenii. Lângă bibliotecă se află o cafenea mică unde se face o "
     "cafea foarte bună. Primăvara înfloresc copacii și mulți oameni vin să facă fotografii."},
    {"mt", "Il-għalliem qal li l-ħajja f'Malta hija ħelwa ħafna.",
     "Fil-belt tagħna hemm librerija qadima ħdejn ix-xmara. Kull nhar ta' Sibt it-tfal jiltaqgħu hemmhekk biex "
     "jaqraw il-kotba jew jitkellmu mal-ħbieb tagħhom. Ħdejn il-librerija hemm kafetterija żgħira fejn jagħmlu "
     "kafè tajjeb ħafna. Fir-rebbiegħa s-siġar jiffjorixxu u ħafna nies jiġu jieħdu r-ritratti."},
    {"eo", "Eĥoŝanĝo ĉiuĵaŭde, diris la knabo al sia patrino.",
     "En nia urbo estas malnova biblioteko apud la rivero. Ĉiun sabaton la infanoj kunvenas tie por legi "
     "librojn aŭ babili kun siaj amikoj. Apud la biblioteko troviĝas malgranda kafejo, kie oni faras tre bonan "
     "kafon. Printempe la arboj floras kaj multaj homoj venas por foti la ĝardenon."},
    {"tr", "Bugün hava çok güzel, parkta yürüyüşe çıktık.",
     "Şehrimizde nehrin kenarında eski bir kütüphane var. Her cumartesi çocuklar orada toplanıp kitap okuyor ya "
     "da arkadaşlarıyla sohbet ediyor. Kütüphanenin yanında çok lezzetli kahve yapan küçük bir kafe bulunuyor. "
     "İlkbaharda ağaçlar çiçek açıyor ve birçok insan fotoğraf çekmeye geliyor."},
    {"lt", "Šiandien labai gražus oras, todėl einame pasivaikščioti.",
     "Mūsų mieste prie upės yra sena biblioteka. Kiekvieną šeštadienį vaikai ten renkasi skaityti knygų arba "
     "pasikalbėti su draugais. Šalia bibliotekos yra maža kavinė, kurioje verdama labai skani kava. Pavasarį "
     "žydi medžiai, ir daug žmonių ateina fotografuoti."},
    {"lv", "Šodien ir ļoti jauks laiks, tāpēc mēs ejam pastaigāties.",
     "Mūsu pilsētā pie upes ir sena bibliotēka. Katru sestdienu bērni tur pulcējas, lai lasītu grāmatas vai "
     "parunātos ar draugiem. Blakus bibliotēkai ir neliela kafejnīca, kur vāra ļoti garšīgu kafiju. Pavasarī "
     "zied koki, un daudzi cilvēki nāk fotografēt."},
    {"cy", "Aeth y plant i'r traeth ar ôl cinio i weld y môr.",
     "Yn ein tref ni mae hen lyfrgell wrth ymyl yr afon. Bob dydd Sadwrn mae'r plant yn cwrdd yno i ddarllen "
     "llyfrau neu i sgwrsio gyda'u ffrindiau. Drws nesaf mae caffi bach lle maen nhw'n gwneud coffi da iawn. Yn "
     "y gwanwyn mae'r coed yn blodeuo ac mae llawer o bobl yn dod i dynnu lluniau o'r tŵr a'r tŷ gwyn."},
    {"ga", "Tá an aimsir go hálainn inniu, mar sin rachaimid ag siúl.",
     "Tá seanleabharlann inár mbaile in aice na habhann. Gach Satharn tagann na páistí le chéile ansin chun "
     "leabhair a léamh nó chun comhrá a dhéanamh lena gcairde. In aice na leabharlainne tá caifé beag ina "
     "ndéantar caife an-mhaith. San earrach bíonn na crainn faoi bhláth agus tagann a lán daoine chun "
     "grianghraif a thógáil."},
    {"ru", KnownTexts::russianShort, KnownTexts::russian},
    {"uk", "Сьогодні чудова погода, і ми пішли гуляти в парк.",
     "У нашому місті є стара бібліотека біля річки. Щосуботи діти збираються там, щоб читати книжки або "
     "розмовляти з друзями. Поруч із бібліотекою є маленька кав'ярня, де варять дуже смачну каву. Навесні "
     "цвітуть дерева, і багато людей приходять фотографувати. Їхній ґанок пофарбований у жовтий колір."},
    {"bg", "Днес времето е прекрасно и отиваме на разходка в парка.",
     "В нашия град има стара библиотека край реката. Всяка събота децата се събират там, за да четат книги или "
     "да си говорят с приятелите си. До библиотеката има малко кафене, където варят много вкусно кафе. През "
     "пролетта дърветата цъфтят и много хора идват да снимат."},
    {"be", "Сёння выдатнае надвор'е, і мы пайшлі гуляць у парк.",
     "У нашым горадзе ёсць старая бібліятэка каля ракі. Кожную суботу дзеці збіраюцца там, каб чытаць кнігі або "
     "размаўляць з сябрамі. Побач з бібліятэкай ёсць маленькая кавярня, дзе вараць вельмі смачную каву. Увесну "
     "квітнеюць дрэвы, і шмат людзей прыходзіць фатаграфаваць."},
    {"sr", "Данас је лепо време, па идемо у шетњу поред реке.",
     "У нашем граду постоји стара библиотека поред реке. Сваке суботе деца се тамо окупљају да читају књиге или "
     "да разговарају са пријатељима. Поред библиотеке налази се мали кафић у коме кувају веома добру кафу. У "
     "пролеће дрвеће цвета и много људи долази да фотографише. Ђорђе је ћутао."},
    {"mk", "Денес времето е убаво, па одиме на прошетка покрај реката.",
     "Во нашиот град има стара библиотека покрај реката. Секоја сабота децата се собираат таму за да читаат "
     "книги или да разговараат со пријателите. До библиотеката има мало кафуле каде што варат многу вкусно "
     "кафе. Во пролет дрвјата цветаат и многу луѓе доаѓаат да фотографираат. Ѕвездите се гледаат ноќе."},
    {"el", KnownTexts::greekShort, KnownTexts::greek},
    {"he", KnownTexts::hebrewShort, KnownTexts::hebrew},
    {"ar", "الطقس جميل اليوم، لذلك ذهبنا إلى الحديقة.",
     "في مدينتنا مكتبة قديمة بالقرب من النهر. كل يوم سبت يجتمع الأطفال هناك لقراءة الكتب أو للحديث مع "
     "أصدقائهم. بجانب المكتبة يوجد مقهى صغير يعد قهوة لذيذة جدا. في الربيع تزهر الأشجار ويأتي كثير من الناس "
     "لالتقاط الصور."},
    {"fa", "هوا امروز خيلي خوب است و ما به پارک رفتيم.",
     "در شهر ما يک کتابخانه قديمي کنار رودخانه هست. هر شنبه بچه‌ها آنجا جمع مي‌شوند تا کتاب بخوانند يا با "
     "دوستانشان گپ بزنند. کنار کتابخانه يک کافه کوچک هست که قهوه بسيار خوبي درست مي‌کند. در بهار درخت‌ها "
     "شکوفه مي‌دهند و بسياري از مردم براي عکاسي مي‌آيند."},
    {"th", "วันนี้อากาศดีมาก เราจึงไปเดินเล่นที่สวนสาธารณะ",
     "ในเมืองของเรามีห้องสมุดเก่าแห่งหนึ่งอยู่ริมแม่น้ำ ทุกวันเสาร์เด็ก ๆ จะมารวมตัวกันที่นั่นเพื่ออ่านหนังสือหรือคุยกับเพื่อน "
     "ข้าง ๆ ห้องสมุดมีร้านกาแฟเล็ก ๆ ที่ชงกาแฟอร่อยมาก ในฤดูใบไม้ผลิต้นไม้ออกดอกและมีผู้คนมากมายมาถ่ายรูป"},
    {"vi", "Hôm nay trời rất đẹp nên chúng tôi đi dạo trong công viên.",
     "Thành phố của chúng tôi có một thư viện cũ gần bờ sông. Mỗi thứ Bảy, trẻ em tụ tập ở đó để đọc sách hoặc "
     "trò chuyện với bạn bè. Bên cạnh thư viện có một quán cà phê nhỏ pha cà phê rất ngon. Vào mùa xuân, cây "
     "cối nở hoa và nhiều người đến chụp ảnh."},
    {"ka", "დღეს ძალიან კარგი ამინდია და პარკში სასეირნოდ მივდივართ.",
     "ჩვენს ქალაქში მდინარის პირას ძველი ბიბლიოთეკაა. ყოველ შაბათს ბავშვები იქ იკრიბებიან, რომ წიგნები "
     "იკითხონ ან მეგობრებს ესაუბრონ. ბიბლიოთეკის გვერდით პატარა კაფეა, სადაც ძალიან გემრიელ ყავას "
     "ადუღებენ. გაზაფხულზე ხეები ყვავის და ბევრი ადამიანი მოდის სურათების გადასაღებად."},
    {"ja", KnownTexts::japaneseShort, KnownTexts::japanese},
    {"zh", KnownTexts::simplifiedChineseShort, KnownTexts::simplifiedChinese},
    {"zh_Hant", KnownTexts::traditionalChineseShort, KnownTexts::traditionalChinese},
    {"ko", KnownTexts::koreanShort, KnownTexts::korean},
};

// Every page the picker offers, with the languages people write in it; but DOS Arabic
// (IBM864), whose texts hold each letter in the shape it takes in its word, and which
// lacks many of those shapes.
struct PageUse {
    // The StringEncoding number; each number appears in one row only.
    StringEncoding::Number page;
    // Codes from the `language` field of `texts`, in no fixed order. ASCII names only en, whose
    // two texts are plain ASCII.
    const char* languages;  // separated by blanks
};

// Unicode forms, ISO 8859 and Windows pages, Mac and DOS pages, and East Asian multi-byte and
// shifted encodings all sit in one list. Pages of the same script often name the same languages:
// ISO8859_2 and Windows1250 both list cs sk pl hu sl hr ro, and the three UTF-16 rows all list en
// de ru ja. For such pages the files carry the same text and differ only in how it is encoded.
inline constexpr PageUse pages[] = {
    {StringEncoding::ASCII, "en"},
    {StringEncoding::UTF8, "en fr ru el ja zh ko th"},
    {StringEncoding::UTF16, "en de ru ja"},
    {StringEncoding::UTF16BE, "en de ru ja"},
    {StringEncoding::UTF16LE, "en de ru ja"},
    {StringEncoding::UTF32, "en ru ja"},
    {StringEncoding::UTF32BE, "en ru ja"},
    {StringEncoding::UTF32LE, "en ru ja"},
    {StringEncoding::ISO8859_1, "fr de es pt it nl ca da sv nb fi is"},
    {StringEncoding::ISO8859_2, "cs sk pl hu sl hr ro"},
    {StringEncoding::ISO8859_3, "mt eo tr"},
    {StringEncoding::ISO8859_4, "lt lv et"},
    {StringEncoding::ISO8859_5, "ru bg sr mk"},
    {StringEncoding::ISO8859_6, "ar"},
    {StringEncoding::ISO8859_7, "el"},
    {StringEncoding::ISO8859_8, "he"},
    {StringEncoding::ISO8859_9, "tr"},
    {StringEncoding::ISO8859_10, "is da nb sv fi"},
    {StringEncoding::ISO8859_11, "th"},
    {StringEncoding::ISO8859_13, "lt lv et pl"},
    {StringEncoding::ISO8859_14, "cy ga"},
    {StringEncoding::ISO8859_15, "fr de fi et"},
    {StringEncoding::ISO8859_16, "ro hu pl"},
    {StringEncoding::Windows1250, "cs sk pl hu sl hr ro"},
    {StringEncoding::Windows1251, "ru uk bg be sr mk"},
    {StringEncoding::Windows1252, "en fr de es pt it nl da sv nb fi is"},
    {StringEncoding::Windows1253, "el"},
    {StringEncoding::Windows1254, "tr"},
    {StringEncoding::Windows1255, "he"},
    {StringEncoding::Windows1256, "ar fa"},
    {StringEncoding::Windows1257, "lt lv et"},
    {StringEncoding::Windows1258, "vi"},
    {StringEncoding::MacRoman, "fr de es it nl sv"},
    {StringEncoding::MacCentralEurope, "cs pl hu"},
    {StringEncoding::MacCyrillic, "ru bg"},
    {StringEncoding::IBM852, "cs sk pl hu"},
    {StringEncoding::IBM855, "ru bg"},
    {StringEncoding::IBM866, "ru"},
    {StringEncoding::KOI8R, "ru bg"},
    {StringEncoding::KOI8U, "uk ru"},
    {StringEncoding::TIS620, "th"},
    {StringEncoding::Windows874, "th"},
    {StringEncoding::ShiftJIS, "ja"},
    {StringEncoding::EUCJP, "ja"},
    {StringEncoding::ISO2022JP, "ja"},
    {StringEncoding::GB18030, "zh"},
    {StringEncoding::GBK, "zh"},
    {StringEncoding::GB2312, "zh"},
    {StringEncoding::HZGB2312, "zh"},
    {StringEncoding::Big5, "zh_Hant"},
    {StringEncoding::Big5HKSCS, "zh_Hant"},
    {StringEncoding::EUCTW, "zh_Hant"},
    {StringEncoding::EUCKR, "ko"},
    {StringEncoding::CP949, "ko"},
    {StringEncoding::ISO2022KR, "ko"},
    {StringEncoding::ISO2022CN, "zh"},
    {StringEncoding::VISCII, "vi"},
    {StringEncoding::CP437, "en fr de es sv"},
    {StringEncoding::CP737, "el"},
    {StringEncoding::CP775, "lt lv"},
    {StringEncoding::CP850, "fr de es pt da is"},
    {StringEncoding::CP857, "tr"},
    {StringEncoding::CP860, "pt"},
    {StringEncoding::CP861, "is"},
    {StringEncoding::CP862, "he"},
    {StringEncoding::CP863, "fr"},
    {StringEncoding::CP865, "da nb"},
    {StringEncoding::CP869, "el"},
    {StringEncoding::GeorgianPS, "ka"},
    {StringEncoding::GeorgianAcademy, "ka"},
    {StringEncoding::Johab, "ko"},
};

} // namespace PageTexts

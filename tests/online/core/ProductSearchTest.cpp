#include "online/core/ProductSearch.h"

#include "app/core/StringGrid.h"
#include "app/platform/HttpClient.h"
#include "app/platform/ProgramKey.h"
#include "tests/support/Printers.h"
#include "tests/support/net/StandIn.h"

#include <QTemporaryDir>

#include <openssl/evp.h>

#include <gtest/gtest.h>

namespace {

using S = ServerEndpoints::Server;
using Kind = ProductSearch::Outcome::Kind;

// The product server's key, as the stand-in uses it.
const QByteArray serverKey = "7e3b09ac42fd6e58";
// Both replies are Base64 of a 16-byte IV followed by AES-128-CBC blocks; this one has 64 bytes,
// 48 of them text and padding.
const QByteArray tvorogReply =
    "AAECAwQFBgcICQoLDA0OD0wleoOFh260C3orSIawOFcZO1wmibuZ5r54UddDwQPfasHCNi2orzlT+6wck/iTiQ==";
const QByteArray oneBytePaddingReply = "AAECAwQFBgcICQoLDA0ODwunhT5LoVElIqvpSP5bPpA=";

QStringList cells(std::initializer_list<const char16_t *> texts)
{
    QStringList list;
    for (const char16_t *text : texts)
        list.append(QString::fromUtf16(text));
    return list;
}

// Blocks as they are, behind a zero IV: a plaintext whose padding is not the server's.
QByteArray encryptWithoutPadding(const QByteArray &plain, const QByteArray &key)
{
    const QByteArray iv(16, '\0');
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr,
                       reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    // With OpenSSL's own padding off, the plaintext must be a multiple of 16 bytes, or the final
    // step fails.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &written,
                      reinterpret_cast<const unsigned char *>(plain.constData()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + written, &last);
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(written + last);
    // The decryption takes its IV from the first 16 bytes of the reply, so the IV goes in front.
    return (iv + out).toBase64();
}

} // namespace

TEST(ProductSearchQuery, TwoLongFirstWordsAreLowerCasedElseTheTextGoesAsTyped)
{
    // Both of the first two words must be long enough: the four letters of Хлеб are, the three of
    // Сыр are not. Then further words are dropped and gaps shrink to one space. Otherwise case and
    // words stay, but outer spaces and asterisks still go.
    const struct {
        const char16_t *typed;
        const char16_t *sent;
    } cases[] = {
        {u"Творог Мягкий Обезжиренный", u"творог мягкий"},
        {u"Сыр Гауда", u"Сыр Гауда"},
        {u"Молоко 2%", u"Молоко 2%"},
        {u" *кефир* ", u"кефир"},
        {u"Хлеб Ржаной", u"хлеб ржаной"},
        {u"Кефир 1% Домик", u"Кефир 1% Домик"},
        {u"  Йогурт   Греческий  ", u"йогурт греческий"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProductSearch::searchQuery(QString::fromUtf16(c.typed)),
                  QString::fromUtf16(c.sent))
            << QString::fromUtf16(c.typed).toStdString();
}

TEST(ProductSearchQuery, TheButtonTakesThreeToSixtyCharacters)
{
    // The length counts characters, not UTF-8 bytes: sixty of these letters take 120 bytes and
    // still pass.
    for (const auto &[size, allowed] :
         {std::pair{2, false}, {3, true}, {60, true}, {61, false}, {0, false}})
        EXPECT_EQ(ProductSearch::queryLengthAllowed(QString(size, u'ы')), allowed) << size;
}

TEST(ProductSearchReply, DecodesTheServersRepliesAndCutsTheirPadding)
{
    const QByteArray &key = serverKey;
    // The text is 42 bytes, so 6 bytes of padding fill the third block; the cut must leave the
    // line break before them.
    EXPECT_EQ(ProductSearch::DecryptAnswer(tvorogReply, key),
              QStringLiteral("Творог 5%;17.25;5.0;1.8;121.7;77;30\n").toUtf8())
        << "six bytes of padding after a line break";
    EXPECT_EQ(ProductSearch::DecryptAnswer(oneBytePaddingReply, key),
              QByteArray("ab;1;2;3;4;5;6\n"));
    // An answer without lines is valid and gives empty bytes, unlike a refused reply, which tests
    // as false.
    EXPECT_EQ(ProductSearch::DecryptAnswer(StandIn::productSearchReply({}), key), QByteArray());
}

TEST(ProductSearchReply, RefusesWhatIsNotBase64OrNotWholeBlocks)
{
    const QByteArray &key = serverKey;
    const QByteArray whole = QByteArray::fromBase64(tvorogReply);
    // After the IV, 31 and 40 bytes leave 15 and 24, neither a multiple of 16, and 16 bytes leave
    // no block at all. The damaged character must cause a refusal, although Qt's default Base64
    // decoding would skip it.
    const struct {
        const char *what;
        QByteArray reply;
    } cases[] = {
        {"a character outside Base64", QByteArray(tvorogReply).replace(4, 1, "!")},
        {"31 bytes", whole.left(31).toBase64()},
        {"40 bytes", whole.left(40).toBase64()},
        {"the IV alone", whole.left(16).toBase64()},
        {"empty", QByteArray()},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(ProductSearch::DecryptAnswer(c.reply, key)) << c.what;
    EXPECT_FALSE(ProductSearch::DecryptAnswer(tvorogReply, "short")) << "a key of another length";
}

TEST(ProductSearchReply, WithoutWholePaddingTheSecondToLastByteCounts)
{
    const QByteArray &key = serverKey;
    // Padding is whole when the last n bytes all hold n. The second row ends in 3 and 5, so the 3
    // counts and 32 - 3 = 29 bytes stay; the last byte would have left 27. In the first row that
    // place holds the letter o, code 111, which is more than a block, so one byte goes.
    const struct {
        QByteArray plain;
        QByteArray kept;
    } cases[] = {
        {"abcdefghijklmnoZ", "abcdefghijklmno"}, // code above 16: one cut
        {"abcdefghijklmnopabcdefghijklmn\x03\x05", "abcdefghijklmnopabcdefghijklm"}, // 3 cut
        {QByteArray("abcdefghijklmnopabcdefghijklmnop", 32).replace(30, 2, "\x02\x02"),
         "abcdefghijklmnopabcdefghijklmn"}, // whole padding of two
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProductSearch::DecryptAnswer(encryptWithoutPadding(c.plain, key), key), c.kept)
            << c.plain.toStdString();
}

TEST(ProductSearchLines, SplitLikeAStringListAndDropExactDuplicates)
{
    // The first occurrence keeps its place. CRLF is one break, letter case makes lines differ, and
    // an empty line is kept as a line.
    EXPECT_EQ(
        ProductSearch::uniqueLines(QStringLiteral("a\nb\r\na\nA\n\nb\n")),
        QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A"), QString()}));
    EXPECT_EQ(ProductSearch::uniqueLines(QStringLiteral("x\ny")),
              QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    // Empty text gives no line at all, not one empty line.
    EXPECT_TRUE(ProductSearch::uniqueLines(QString()).isEmpty());
}

TEST(ProductSearchLines, FillTheColumnsCutAndSwapped)
{
    // Decimals are cut, not rounded: 17.25 becomes 17,2 and 1.99 becomes 1,9, while the fifth
    // field loses them altogether. The last two fields change places, and a short line is filled
    // up with blanks to seven cells.
    EXPECT_EQ(
        ProductSearch::foundRows({QStringLiteral("Творог 5%;17.25;5.0;1.8;121.7;77;30"),
                                  QStringLiteral("ab;1;2;3;4;5;6"), QStringLiteral("short;1.99")}),
        QList<QStringList>({
            cells({u"Творог 5%", u"17,2", u"5,0", u"1,8", u"121", u"30", u"77"}),
            cells({u"ab", u"1", u"2", u"3", u"4", u"6", u"5"}),
            cells({u"short", u"1,9", u"", u"", u"", u"", u""}),
        }));
    // The count shows only when the first argument is not empty, so the second call gets the bare
    // heading despite its 1.
    EXPECT_EQ(ProductSearch::nameHeader(QStringLiteral("ab"), 3),
              QStringLiteral("Найденные продукты (3)"));
    EXPECT_EQ(ProductSearch::nameHeader(QString(), 1), QStringLiteral("Найденные продукты"));
}

TEST(ProductSearchLines, FillReplacesEveryRowAndAddingTakesAnEmptyLastRow)
{
    StringGrid grid(ProductSearch::colCount);
    grid.setDataRows({cells({u"старый"}), cells({u"ещё"}), cells({u"третий"})});
    // Row 3 no longer exists after the refill with two rows, so the current row has to move; it
    // goes to the first data row.
    grid.setCurrent(2, 3);
    ProductSearch::fillResults(grid, {cells({u"a", u"1"}), cells({u"b", u"2"})});
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.cell(0, 2), QStringLiteral("b"));
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("Найденные продукты (2)"));
    // Without rows the grid still keeps its heading and one blank data row.
    ProductSearch::fillResults(grid, {});
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.row(1), QStringList(ProductSearch::colCount));
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("Найденные продукты"));

    StringGrid userBase(14);
    // A row counts as empty even with a value in column 12, so the first add below uses row 1 and
    // the second appends row 2.
    userBase.setCell(12, 1, QStringLiteral("kept"));
    const QStringList found = cells({u"Творог 5%", u"17,2", u"5,0", u"1,8", u"121", u"30", u"77"});
    EXPECT_EQ(ProductSearch::addToUserBase(userBase, found), 1) << "the empty row is used";
    EXPECT_EQ(ProductSearch::addToUserBase(userBase, found), 2);
    EXPECT_EQ(userBase.RowCount(), 3);
    EXPECT_EQ(userBase.row(2), cells({u"Творог 5%", u"17,2", u"5,0", u"1,8", u"121", u"30", u"",
                                      u"", u"", u"", u"", u"", u"", u""}))
        << "the rating value stays out of the base";
}

namespace {

class ProductSearchOnline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path must be set before the ProgramKey below is made, so that the settings go to the
        // temporary folder.
        ProgramKey::setDefaultFilePath(dir.filePath(QStringLiteral("key")));
        ProgramKey key;
        server.configure(key);
    }
    // The path outlives the fixture; left as it is, it would point later tests into a deleted
    // folder.
    void TearDown() override { ProgramKey::setDefaultFilePath({}); }

    ProductSearch::Outcome search(const QString &typed,
                                  const QString &token = QStringLiteral("TKN1"))
    {
        return ProductSearch::search(client, typed, token, ServerEndpoints::searchKey());
    }
    void answer(const QByteArray &body, int status = 200)
    {
        StandIn::Reply reply;
        reply.status = status;
        reply.body = body;
        server.setReply(S::Product, QStringLiteral("search_pc.php"), reply);
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the server
    // and the client.
    QTemporaryDir dir;
    StandIn server;
    HttpClient client{HttpClient::mainOptions()};
};

} // namespace

TEST_F(ProductSearchOnline, SendsTheQueryEncodedWithTheTokenAndReadsTheRows)
{
    server.setProductSearchLines({QStringLiteral("Творог 5%;17.25;5.0;1.8;121.7;77;30"),
                                  QStringLiteral("Творог 5%;17.25;5.0;1.8;121.7;77;30"),
                                  QStringLiteral("Творог 5%;17.25;5.0;1.8;121.7;77;30")});
    const ProductSearch::Outcome outcome = search(QStringLiteral("Молоко 2%"));
    EXPECT_EQ(outcome.kind, Kind::Found);
    EXPECT_EQ(
        outcome.rows,
        QList<QStringList>({cells({u"Творог 5%", u"17,2", u"5,0", u"1,8", u"121", u"30", u"77"})}));
    const QList<StandIn::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().server, S::Product);
    // The query keeps its capital letter because 2% is too short for a second word; the percent
    // sign itself goes out as %25.
    EXPECT_EQ(requests.first().target,
              QByteArray("/search_pc.php?produkt=%D0%9C%D0%BE%D0%BB%D0%BE%D0%BA%D0%BE%202%25"
                         "&hash=TKN1&id=1"));

    server.clearRequests();
    // Unencoded, & would start a new parameter, # would end the query and + would read as a space.
    search(QStringLiteral("a&b#c+d"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().queryValue(QStringLiteral("produkt")),
              QStringLiteral("a&b#c+d"));
}

TEST_F(ProductSearchOnline, FixedRepliesAndFailuresComeToTheirKinds)
{
    answer(tvorogReply);
    EXPECT_EQ(search(QStringLiteral("творог")).rows.size(), 1);
    answer(oneBytePaddingReply);
    EXPECT_EQ(search(QStringLiteral("abc")).rows,
              QList<QStringList>({cells({u"ab", u"1", u"2", u"3", u"4", u"6", u"5"})}));
    answer(StandIn::productSearchReply({}));
    const ProductSearch::Outcome empty = search(QStringLiteral("abc"));
    EXPECT_EQ(empty.kind, Kind::Found);
    EXPECT_TRUE(empty.rows.isEmpty());

    // The status decides before the body: with status 200 these three decoded bytes would be a bad
    // reply, not a silent one.
    answer("oops", 500);
    EXPECT_EQ(search(QStringLiteral("abc")).kind, Kind::Silent);
    answer("not base64!");
    EXPECT_EQ(search(QStringLiteral("abc")).kind, Kind::BadReply);
    answer(QByteArray::fromBase64(tvorogReply).left(40).toBase64());
    EXPECT_EQ(search(QStringLiteral("abc")).kind, Kind::BadReply);

    server.closeListener(S::Product, true);
    EXPECT_EQ(search(QStringLiteral("abc")).kind, Kind::NoConnection);
    // Reopened so that the empty request list below shows that nothing was sent, not that nothing
    // could arrive.
    server.reopenListener(S::Product, true);

    server.clearRequests();
    EXPECT_EQ(search(QStringLiteral("abc"), QString()).kind, Kind::NotSent);
    EXPECT_TRUE(server.requests().isEmpty()) << "no token, no request";
}

TEST_F(ProductSearchOnline, TheWebSearchAddressIsASettingAndTheTextIsEncoded)
{
    EXPECT_EQ(
        ProductSearch::webSearchUrl(QStringLiteral("Сыр & 5% #1+")).toString(QUrl::FullyEncoded),
        QStringLiteral("https://www.google.com/search?newwindow=1&q=%D0%A1%D1%8B%D1%80%20%26%20"
                       "5%25%20%231%2B+%D0%BA%D0%B0%D0%BB%D0%BE%D1%80%D0%B8%D0%B9%D0%BD%D0%BE"
                       "%D1%81%D1%82%D1%8C"));
    // The address is read anew at each call, so a value written here takes effect on the next one.
    ProgramKey key;
    key.writeString(QStringLiteral("websearchurl"), QStringLiteral("https://search.test/find"));
    EXPECT_EQ(ProductSearch::webSearchUrl(QStringLiteral("kefir")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://search.test/find?newwindow=1&q=kefir+%D0%BA%D0%B0%D0%BB%D0%BE"
                             "%D1%80%D0%B8%D0%B9%D0%BD%D0%BE%D1%81%D1%82%D1%8C"));
    // An unfit address gives an invalid URL instead of falling back to the default. It must be
    // https and have no query of its own, since the search adds one.
    for (const char16_t *refused : {u"http://search.test/find", u"file:///etc/passwd",
                                    u"https://search.test/find?x=1", u"search.test"}) {
        key.writeString(QStringLiteral("websearchurl"), QString::fromUtf16(refused));
        EXPECT_FALSE(ProductSearch::webSearchUrl(QStringLiteral("kefir")).isValid())
            << QString::fromUtf16(refused).toStdString();
    }
}

TEST_F(ProductSearchOnline, TheRatingAddressCarriesTheServersValueEncoded)
{
    EXPECT_EQ(ProductSearch::rateUrl(QStringLiteral("77")).toString(QUrl::FullyEncoded),
              server.base(S::Product) + QStringLiteral("/base/rate2.php?id=1&rate=77"));
    // Encoding keeps a value that contains & and = from adding a parameter.
    EXPECT_TRUE(ProductSearch::rateUrl(QStringLiteral("7&x=1"))
                    .toString(QUrl::FullyEncoded)
                    .endsWith(u"rate=7%26x%3D1"));
}

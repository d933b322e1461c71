/*
 * Times the way of a product search reply from its encrypted body to the filled grid. The reply is
 * generated and encrypted once before the loop; each pass then decrypts it, drops repeated lines,
 * turns the rest into rows and puts them in a grid that has a view attached. The row count and the
 * title are checked once at the end.
 */
#include "app/core/StringGrid.h"
#include "app/widgets/StringGridView.h"
#include "bench/ProductNames.h"
#include "online/core/ProductSearch.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

namespace {

// A reply as the product server sends it: Base64 of an IV and AES-128-CBC with PKCS#7.
QByteArray reply(const QByteArray &plain, const QByteArray &key)
{
    // A fixed IV makes the reply the same in every run. It is sent in front of the ciphertext,
    // where the decoder needs it.
    const QByteArray iv(16, '\x5a');
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr,
                       reinterpret_cast<const unsigned char *>(key.constData()),
                       reinterpret_cast<const unsigned char *>(iv.constData()));
    // PKCS#7 adds 1 to 16 bytes, so this is the largest possible result: 32 bytes of text become
    // 48, while 5 become 16.
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &written,
                      reinterpret_cast<const unsigned char *>(plain.constData()),
                      static_cast<int>(plain.size()));
    // The final call writes the padded last block right behind the whole blocks of the update,
    // hence the offset; the two lengths together give the real size.
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + written, &last);
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(written + last);
    return (iv + out).toBase64();
}

// A reply of 5,000 product lines, 1,000 of them repeats, decoded, its repeats dropped and the
// result grid filled under its view. Must stay under 20 ms.
void BM_ProductSearchReply(benchmark::State &state)
{
    const QByteArray key = "0123456789abcdef";
    QString text;
    for (int k = 0; k < 5000; ++k) {
        const int n = k < 4000 ? k : k - 4000;
        // For n = 123 the line is "Колбаса запеченное 123;3.25;3.5;3.1;123.7;123;33".
        text += generatedProductName(n) + QStringLiteral(";%1.25;%2.5;%3.1;%4.7;%5;%6\n")
                                              .arg(n % 30)
                                              .arg(n % 10)
                                              .arg(n % 40)
                                              .arg(n % 500)
                                              .arg(n)
                                              .arg(n % 90);
    }
    const QByteArray body = reply(text.toUtf8(), key);
    StringGrid grid(ProductSearch::colCount);
    StringGridView view;
    view.setGrid(&grid);
    for (auto _ : state) {
        const auto plain = ProductSearch::DecryptAnswer(body, key);
        // A failed decryption counts as an empty text here, and the check after the loop then
        // reports the missing rows.
        ProductSearch::fillResults(grid, ProductSearch::foundRows(ProductSearch::uniqueLines(
                                             QString::fromUtf8(plain.value_or(QByteArray())))));
        benchmark::DoNotOptimize(grid.RowCount());
    }
    if (grid.RowCount() != 4001 || grid.cell(0, 0) != QStringLiteral("Найденные продукты (4000)"))
        state.SkipWithError("wrong rows");
}
BENCHMARK(BM_ProductSearchReply)->Unit(benchmark::kMillisecond);

} // namespace

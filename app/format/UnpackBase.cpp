#include "app/format/UnpackBase.h"

#include "app/core/Codec1251.h"
#include "app/format/BaseScheme.h"

#include <cstdint>

namespace {

// Unscrambles into a buffer reused for every record, so bytes cost no allocation.
QString unscramble(QByteArrayView record, QByteArray &buffer)
{
    buffer.resize(record.size());
    char *out = buffer.data();
    std::uint8_t position = 0;
    for (const char byte : record) {
        position = BaseScheme::nextPosition(position);
        *out++ =
            static_cast<char>(static_cast<std::uint8_t>(byte) + BaseScheme::baseAddend + position);
    }
    return Codec1251::decode(buffer);
}

} // namespace

QStringList unpackBase(const QByteArray &input)
{
    const QByteArrayView all(input);
    const QByteArrayView separator = all.first(qMin(qsizetype(3), all.size()));
    QStringList records;
    QByteArray buffer;
    qsizetype start = 0;
    // The separator always stands at `start`; a record runs up to the next one.
    if (!separator.isEmpty()) {
        while (true) {
            start += 3;
            if (start >= all.size())
                break;
            const qsizetype next = all.indexOf(separator, start);
            if (next < 0)
                break;
            if (next > start)
                records.append(unscramble(all.sliced(start, next - start), buffer));
            start = next;
        }
    }
    records.append(unscramble(all.sliced(qMin(start, all.size())), buffer));
    return records;
}

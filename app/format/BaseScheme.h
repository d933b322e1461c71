#pragma once

#include <QByteArrayView>

#include <cstdint>

/**
 * The scrambling of the built-in bases, shared by the packer that writes them and the unpacker
 * that reads them; changing a value here invalidates every packed base.
 *
 * A packed base is the separator followed by a record, for every record. Each byte of a record
 * is stored as (byte - baseAddend - position) mod 256, where position starts at 0 in every
 * record and, before each byte, falls back to 0 when it exceeds positionBound and otherwise
 * grows by positionStep.
 */
namespace BaseScheme {

// Control bytes no scrambled text byte can become (text bytes are 0x20 and above).
inline constexpr char separatorBytes[3] = {'\x1c', '\x1d', '\x1e'};
inline constexpr QByteArrayView separator(separatorBytes, 3);

inline constexpr std::uint8_t baseAddend = 3;
inline constexpr std::uint8_t positionStep = 2;
inline constexpr std::uint8_t positionBound = 5;

/** The position addend that follows `position`, applied to the next byte. */
constexpr std::uint8_t nextPosition(std::uint8_t position)
{
    return position > positionBound ? 0 : static_cast<std::uint8_t>(position + positionStep);
}

} // namespace BaseScheme

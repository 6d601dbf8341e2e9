#pragma once
// The two checksums sent with a transmission file, so the service can tell a damaged upload.
//
// Over the bytes b1 ... bn of the file, with x = sum of the bytes and s = the sum of the running
// values of x (x = x + b, then s = s + x, for each byte in file order):
//     checksum x = 2047 * x - s        checksum y = s - 2046 * x
// computed in double precision. An empty file gives 0 and 0; a file that cannot be opened or
// read gives 1 and 1, without any report (the upload then fails on the file itself).
//
// The results are those of the byte-by-byte double loop, to the last bit: while the sums stay
// below 2^53 (every realistic file) they are exact integers, so the loop is replaced by exact
// integer sums over whole runs of bytes; beyond that the double loop itself takes over.

#include <QString>

namespace tavro {

struct Checksum {
    double x = 0;
    double y = 0;
};

Checksum CalculaChecksum(const QString& caminho);

// A number as the service receives it: the general form with 15 significant digits. A whole
// number below 10^15 in magnitude is its decimal digits ("-12266"); anything else is the
// shortest fixed or scientific form of its 15-digit rounding ("1,23456789012346E17",
// "0,5"). The decimal separator is always ",", whatever the user's locale, so the bytes sent
// never depend on the machine.
QString TextoChecksum(double valor);

}  // namespace tavro

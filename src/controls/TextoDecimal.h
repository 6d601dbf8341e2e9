#pragma once
// The plain text of a number that the data-entry controls put in front of the user for typing
// and keep in grid cells: the shortest decimal that reads back as the same double, never in
// exponent form, without grouping and with the local decimal separator (1234,5; 0,1; -7).

#include <QString>

namespace tavro {

// 0 (and -0, and a value that is not finite) gives "0".
QString TextoDecimalCurto(double valor);

}  // namespace tavro

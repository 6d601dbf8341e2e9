#pragma once
// Small helpers shared by the declaration-file tests.

#include <QByteArray>
#include <QString>

namespace tavro {
class TArvore;
class TPasta;
}  // namespace tavro

namespace tavro::teste {

// The first folder with that code at or after position `depoisDe`; null when there is none.
TPasta* PastaPorCodigo(TArvore& arvore, int codigo, int depoisDe = 0);
// A declaration document as text without its save date, so that two saves can be compared.
QString SemData(const QByteArray& documento);

}  // namespace tavro::teste

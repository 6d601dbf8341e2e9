#pragma once
// The readable source form of a metadata table, kept in the repository and packed by the build:
// UTF-8 text, one line per row, values separated by tabs.
//
//   line 1     the fields: NAME:type[:width[:decimals]], type one of integer, string, bcd,
//              dateTime (NUM_ANO:integer  COD_EXIB:string:3  NUM_FPM:bcd:14:2)
//   next lines one value per field; \N is a null value; \t \n \r \\ escape a tab, line
//              breaks and a backslash inside a text; empty lines are ignored.

#include "model/TabelaDados.h"

#include <QByteArray>
#include <QString>

namespace tavro {

// Raises Excecao naming `origem` and the line when the text does not follow the form above.
TabelaDados LeTabelaTexto(const QByteArray& conteudo, const QString& origem);
QByteArray EscreveTabelaTexto(const TabelaDados& tabela);

}  // namespace tavro

#pragma once
// A data packet's text read by a single pass over its bytes instead of the XML parser: the
// whole table, or only the rows of one key without building the table (the reference tables
// hold every municipality, and a declaration needs the few rows of its own).
//
// The pass vouches for a text only in the exact form the packer writes (TabelaDados::escreve:
// ISO-8859-1 declaration, no indentation, one ROW element per row, values without control
// characters or character references, '&' only in the five named entity references) and only
// when every value of every row is one the XML parser's reading accepts.
// Anything else, or a key field that is missing or not an integer field, gives no answer: the
// caller then parses the whole text, which reports what is wrong exactly as it always has, or
// finds the same rows.

#include "model/TabelaDados.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavro {

// The whole table, as TabelaDados::LeComAnalisador reads it, in one pass over the bytes; nullopt
// when the pass cannot vouch for the text (see above).
std::optional<TabelaDados> LePacote(const QByteArray& texto, const QString& origem);

// A data packet holding the header of `texto` and, in file order, its rows whose integer fields
// `campos` (named as in Tabela::campo) equal `valores` (a null never equals); std::nullopt when
// the pass cannot vouch for the text (see above). `origem` names the text in messages.
std::optional<QByteArray> RecortaPacote(const QByteArray& texto, const QString& origem,
                                        const QStringList& campos,
                                        const std::vector<std::int64_t>& valores);

}  // namespace tavro

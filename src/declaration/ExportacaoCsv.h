#pragma once
// The spreadsheets as a semicolon-separated text file, for a spreadsheet program or the
// municipality's accounting system, and the way back (ImportacaoCsv.h).
//
// File: Windows-1252, one record per line (CR LF), fields separated by ";" without quoting.
// The first field is the record type:
//   I;<institution code>;<CNPJ>;<name>                      an institution
//   T;<path>                                                 a node: the names from the top of
//                                                            the tree down, joined by " \ "
//   T;Cod. Instituição;Cód. Planilha;Código;Descrição;<column headings>    after a spreadsheet's
//                                                            path
//   V;<institution code>;<COD_PAST>;<shown code>;<account name>;<values...>   a row
//   T;<institution code>;<COD_PAST>;<name>;<name>;<values...>                an accumulator row
// Institution code: 1 for a direct-administration folder, otherwise the code of the last
// institution above the folder in the tree (0 when none). Values are the cell texts in the
// user's number conventions, without grouping. Account names never hold a ";" (written as ",")
// so that the values keep their places.

#include "declaration/Declaracao.h"
#include "declaration/EscopoArvore.h"

#include <QByteArray>
#include <QString>

namespace tavro {

// The export of the node at `inicio` and every node below it (0: the whole tree), as text. The
// consolidated folders in it are consolidated first; a spreadsheet that has not been built is
// built for the export and released again.
QString TextoExportacaoCsv(Declaracao& declaracao, int inicio);

// Writes that export to `arquivo` in Windows-1252, atomically (a failed write leaves any
// previous file as it was). Raises Excecao when the file cannot be written.
void GravaExportacaoCsv(Declaracao& declaracao, int inicio, const QString& arquivo);

// The action "Exportar dados para arquivo CSV": the scope (`selecionado` is the node selected in
// the main window), the file, the question before replacing one, the export and its messages.
// Returns whether a file was written.
bool ExportaCSV(Declaracao& declaracao, int selecionado, const EscolheEscopo& escolheEscopo);

}  // namespace tavro

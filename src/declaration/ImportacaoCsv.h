#pragma once
// Filling the spreadsheets from a CSV file in the layout of ExportacaoCsv.h: the file's
// institutions first (an "I" line names an institution: one of the declaration takes the
// file's code, a new one is created), then every data-entry spreadsheet of the chosen part of
// the tree is cleared and filled from the "V" lines of its institution code and folder code.
// "T" lines are descriptive. A file exported and imported back gives the same declaration.
//
// The file is read and checked whole before anything changes (LeImportacaoCsv): a line that does
// not fit the declaration (an unknown record, institution, folder, account or column, a value
// that is not a number, a code that is not an integer) refuses the file with its line number,
// and the declaration stays as it was. AplicaImportacaoCsv then makes every change in one step.
//
// Rows: the k-th line of an account number goes to the k-th row carrying that number (rows may
// share one). Lines of parent rows, of the consolidated folders and of folders that group other
// folders are what an export writes and are passed over: their figures are sums; a parent row
// whose figures in the file differ from the sum of its rows is reported. Values are read with the
// user's number conventions and rounded to cents, at most what a cell holds (ValorImportado.h);
// roundings and values dropped (a cell that takes no value) are reported in one notice.

#include "base/Excecao.h"
#include "declaration/Declaracao.h"
#include "declaration/EscopoArvore.h"
#include "model/OcorrenciasLeitura.h"
#include "model/Pasta.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tavro {

// The checked content of a file, ready to be applied to the declaration it was checked against.
struct ImportacaoCsv {
    // An "I" line: an institution of the declaration takes the code, or a new one is created.
    struct Instituicao {
        int linha = 0;
        int codigo = 0;
        QString cnpj;
        QString nome;
        TInstituicao* existente = nullptr;  // null: created
    };
    // A parent row's line, compared with the sums once the leaves are in.
    struct Total {
        int linha;
        int r;
        std::vector<TextoCelula> textos;  // as in the file, one per column ("" beyond the line)
    };
    // What goes into one folder, by (institution code, COD_PAST).
    struct Pasta {
        std::vector<TPasta::CelulaLida> celulas;
        std::vector<Total> totais;
    };

    std::vector<Instituicao> instituicoes;
    QHash<qint64, Pasta> pastas;
    // The first node of the part of the tree that is cleared and filled; the part is that node
    // and every node below it.
    const TNodo* inicio = nullptr;
    OcorrenciasLeitura ocorrencias;

    static qint64 Chave(int codigoInstituicao, int codigoPasta) {
        return (static_cast<qint64>(codigoInstituicao) << 32) | static_cast<quint32>(codigoPasta);
    }
};

// A file that does not fit: every line that does not, with its number, in reading order.
class ECsvRecusado : public Excecao {
public:
    explicit ECsvRecusado(QStringList problemas);
    const QStringList& problemas() const { return problemas_; }

private:
    QStringList problemas_;
};

// Reads and checks the bytes of a CSV file against the declaration for the part of the tree
// that starts at position `inicio` (0: everything). The file is Windows-1252, or UTF-8 when it
// says so with a byte order mark or is valid UTF-8 holding characters beyond ASCII (as some
// spreadsheet programs save it). Raises ECsvRecusado when a line does not fit. The declaration
// is not changed.
ImportacaoCsv LeImportacaoCsv(const Declaracao& declaracao, const QByteArray& arquivo, int inicio);
// The same for the file's text.
ImportacaoCsv LeImportacaoCsv(const Declaracao& declaracao, const QString& texto, int inicio);

// Makes the changes in one step: institutions take their codes or are created, then every
// data-entry spreadsheet of the part is cleared and filled. Parent rows whose figures in the
// file differ from the sums are added to `importacao.ocorrencias`.
void AplicaImportacaoCsv(Declaracao& declaracao, ImportacaoCsv& importacao);

// The action "Importar dados de arquivo CSV": the file, the scope (`selecionado` is the node
// selected in the main window), the checks, the import and its messages. Returns whether the
// declaration was changed.
bool ImportaCSV(Declaracao& declaracao, int selecionado, const EscolheEscopo& escolheEscopo);

}  // namespace tavro

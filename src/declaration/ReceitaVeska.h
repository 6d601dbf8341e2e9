#pragma once
// Revenue from the other public system the municipality declares to, VESKA (health budget):
// its municipal program saves "M<code>.ops", an XML file with the revenue accounts both
// declarations share. They go into the direct administration's revenue spreadsheet, with the
// account codes translated where the two charts differ (ConverteContaVeska).
//
// The file is read and checked whole before the declaration is touched (LeReceitaVeska): a
// refused file (another year or period, another municipality, a number that is not one)
// changes nothing. AplicaReceitaVeska then replaces the spreadsheet's content in one step.
// Amounts are read with the user's number conventions and rounded to cents, at most what a cell
// holds (ValorImportado.h); what was rounded, or had no place in the spreadsheet, is reported in
// one notice.

#include "base/Excecao.h"
#include "declaration/Declaracao.h"
#include "model/OcorrenciasLeitura.h"
#include "model/Pasta.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavro {

enum class ContaVeska {
    Mapeada,     // translated to this program's code
    Ignorada,    // an account of the other chart that has no place here: skipped
    Inalterada,  // the same code in both charts
};

// Walks the 26 pairs (other system's code -> this program's code) in order. A code equal to a
// pair's first code becomes its second (Mapeada); one that begins with the first code stripped
// of its trailing zeros is skipped (Ignorada). The first pair that decides ends the walk; when
// none does, the code stays as it is.
ContaVeska ConverteContaVeska(QString& codigo);

// A refusal of the file (other period, other municipality): shown as information and logged.
class ERecusaVeska : public Excecao {
public:
    using Excecao::Excecao;
};

// What a checked file brings into the declaration.
struct ReceitaVeska {
    // The direct administration's first revenue folder; null when the declaration has none
    // (then nothing happens and nothing is said).
    TPasta* pasta = nullptr;
    // The file holds the revenue folder (group 0, folder 3). Without it nothing is imported,
    // yet the import ends as a success.
    bool temOrigem = false;
    // The cell texts, the amounts of every item that lands on a cell added up exactly.
    std::vector<TPasta::CelulaLida> celulas;
    // Translated codes whose row has sub-rows: their amounts cannot be placed.
    QStringList contasComSubcontas;
    OcorrenciasLeitura ocorrencias;
};

// "Para realizar esta operação é necessário o arquivo de dados do VESKA Municipal <period>...":
// what the user is told before choosing the file.
QString MensagemArquivoVeska(const Declaracao& declaracao);

// Reads and checks the file against the open declaration. Raises ERecusaVeska for another year,
// period or municipality; EConversao for a PERIODO or ANO_BASE that is not an integer, an
// amount that is not a number, or amounts that add up in one cell to more than a cell holds;
// Excecao for a file that is not the other system's data file.
// Builds the target spreadsheet (empty) when the file has something for it.
ReceitaVeska LeReceitaVeska(Declaracao& declaracao, const QByteArray& conteudo,
                            const QString& origem);

// Replaces the target spreadsheet's values with the file's, in one step, and marks the
// declaration changed. Nothing when there is no target or no source folder.
void AplicaReceitaVeska(Declaracao& declaracao, const ReceitaVeska& receita);

// The action "Importar dados de receita do VESKA": the explanation, the file choice, the
// checks with their messages, the import and its closing warning. Returns whether the
// declaration was changed.
bool ImportaReceitaVeska(Declaracao& declaracao);

}  // namespace tavro

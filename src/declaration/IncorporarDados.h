#pragma once
// Incorporation: chosen parts of another declaration file of the same municipality replace
// those parts of the open declaration. It is how work filled in on several computers (one per
// institution, say) is brought together.
//
// The file is checked (a declaration of this year and period, of a version this program can
// read, of the same municipality) and read whole into a declaration of its own before the open
// one is touched (LeIncorporacao); a refused file, or one that breaks the reading rules, changes
// nothing. The user then decides on the file's institutions the declaration lacks, and
// AplicaIncorporacao makes every change in one step.
//
// What each part replaces:
// - direct revenue / direct expense: every data-entry spreadsheet of the direct administration
//   of that side takes the file's content (empty where the file has none);
// - institutions' revenue / expense: the spreadsheets of that side of every institution the file
//   holds (matched by name, letter case ignored; one the declaration lacks is created when the
//   user agrees); institutions the file does not hold keep theirs;
// - supplementary information: every supplementary folder takes the file's content (empty for
//   institutions the file does not hold);
// - demonstrative: the lines the user typed into the education-function demonstrative;
// - limits: the justification of the constitutional limits.
// The general data and the direct administration's own fields are never taken from the file.
// The demonstrative's computed lines follow the spreadsheets afterwards; its typed lines are
// kept unless that part is taken.

#include "declaration/ArquivoDeclaracao.h"
#include "declaration/Declaracao.h"
#include "model/OcorrenciasLeitura.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavro {

// The boxes of the selection dialog.
struct PartesIncorporacao {
    bool receitaDireta = false;
    bool despesaDireta = false;
    bool receitaIndireta = false;
    bool despesaIndireta = false;
    bool complementares = false;
    bool demonstrativo = false;
    bool limites = false;

    static PartesIncorporacao Todas();
    bool alguma() const;
    // Parts that live in institutions' folders: only then are the file's institutions read.
    bool deInstituicoes() const { return receitaIndireta || despesaIndireta || complementares; }
    // The reader's switches: never the general data nor the direct administration's fields.
    SelecaoLeitura selecao() const;
};

// Shows the selection dialog; nullopt when cancelled.
using EscolhePartes = std::function<std::optional<PartesIncorporacao>()>;

// What to do with the file's institutions the declaration lacks.
enum class NovasInstituicoes { Perguntar, Todas, Nenhuma };

// A file read and checked against the open declaration.
class Incorporacao {
public:
    Incorporacao(Metadados& metadados, const PartesIncorporacao& partes);
    Incorporacao(Incorporacao&&) noexcept;
    Incorporacao& operator=(Incorporacao&&) noexcept;
    ~Incorporacao();

    const PartesIncorporacao& partes() const { return partes_; }
    // The file's content, read into a declaration shaped like the open one.
    Declaracao& lida() { return *lida_; }
    const Declaracao& lida() const { return *lida_; }
    OcorrenciasLeitura& ocorrencias() { return ocorrencias_; }

    // The file's institutions the open declaration lacks, in file order, with the decision.
    struct Nova {
        const TInstituicao* daArquivo;
        bool incorpora = true;
    };
    std::vector<Nova>& novas() { return novas_; }
    const std::vector<Nova>& novas() const { return novas_; }

private:
    friend Incorporacao LeIncorporacao(const Declaracao&, const QByteArray&, const QString&,
                                       const PartesIncorporacao&);
    PartesIncorporacao partes_;
    std::unique_ptr<Declaracao> lida_;
    OcorrenciasLeitura ocorrencias_;
    std::vector<Nova> novas_;
};

// Checks `conteudo` against the open declaration and reads the chosen parts. Raises Excecao
// with the message for the user: not a declaration, another year or period, a newer version,
// another municipality, or a file that breaks the reading rules.
Incorporacao LeIncorporacao(const Declaracao& aberta, const QByteArray& conteudo,
                            const QString& origem, const PartesIncorporacao& partes);

// Decides on each new institution: asks "A instituição de administração indireta ... não está
// cadastrada. Deseja incorporá-la?" (Yes, No, No to all, Yes to all) in file order, or takes all
// or none.
void DecideInstituicoes(Incorporacao& incorporacao, NovasInstituicoes modo);

// Makes the changes in one step and marks the declaration changed.
void AplicaIncorporacao(Declaracao& declaracao, const Incorporacao& incorporacao);

// The action "Incorporar dados": the question about unsaved data, the file, the parts, the
// checks, the institutions, the incorporation and the closing notice. Returns whether the
// declaration was changed.
bool IncorporaDados(Declaracao& declaracao, const EscolhePartes& escolhePartes);

}  // namespace tavro

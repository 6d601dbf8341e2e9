/*
 * Prints the findings of a verification run from an EntradaRelCriticas snapshot, so the report
 * never reads the verification itself. The constructor flattens the eight group lists into
 * linhas_, giving every group at least one row (index -1 when it has no critique). Before each row
 * the engine copies that row into atual_, and every header and detail lambda reads atual_,
 * directly or through critica(). The detail band prints only real critiques that did not pass.
 * After a group's last row it asks for a new page, so the page heading, which is evaluated from
 * atual_, names the next group. The registered command-line entry runs a fresh verification and
 * builds the entry with EntradaRelCriticasDe.
 */
#include "reports/RelCriticas.h"

#include "declaration/Declaracao.h"
#include "reports/Fontes.h"
#include "reports/Imagens.h"
#include "reports/RegistroRelatorios.h"
#include "verification/Verificacao.h"

#include <utility>

namespace tavro {

namespace {

// Body text is 9 points; the title and the group heading use larger sizes set where they are
// drawn.
const Fonte Normal{9, false};
const Fonte Negrito{9, true};

// These numbers are the ints that EntradaRelCriticasDe copies from the critique statuses;
// TextoStatus, the icon and the caption all switch on them.
enum Status { Pendente = 1, Aviso = 2, Ok = 3, Inibida = 4 };

// Any other value, such as the default 0 of CriticaRelatorio, gives an empty text.
QString TextoStatus(int status) {
    switch (status) {
        case Pendente:
            return QStringLiteral("Pendente");
        case Aviso:
            return QStringLiteral("Aviso");
        case Ok:
            return QStringLiteral("OK");
        case Inibida:
            return QStringLiteral("Inibida");
        default:
            return QString();
    }
}

// A bold caption followed by its value; returns the value's label.
Elemento& Par(Banda& banda, double x, double y, const QString& rotulo,
              std::function<QString()> valor) {
    // The caption's width is LarguraTexto divided by 10. The value starts 1.5 after it with a
    // width of 60, which callers can change through the returned element.
    const double largura = LarguraTexto(rotulo, Negrito) / 10.0;
    banda.rotulo(x, y, largura, rotulo, Negrito);
    return banda.rotulo(x + largura + 1.5, y, 60, std::move(valor), Normal);
}

class TfrmRelCriticas : public Relatorio {
public:
    explicit TfrmRelCriticas(EntradaRelCriticas entrada)
        : Relatorio(TituloRelCriticas, Orientacao::Retrato), e_(std::move(entrada)) {
        // Example: groups of sizes 0 and 3 give the rows {0,-1}, {1,0}, {1,1} and {1,2}.
        for (int g = 0; g < QuantidadeGruposCriticas; ++g) {
            const auto& lista = e_.grupos[static_cast<size_t>(g)];
            // A group without critiques still has its page: one row that prints nothing.
            for (int i = 0; i < std::max<int>(1, static_cast<int>(lista.size())); ++i) {
                linhas_.push_back({g, i < static_cast<int>(lista.size()) ? i : -1});
            }
        }
        montaCabecalho();
        montaDetalhe();
        rodapePagina(6).rotulo(0, 1, larguraUtil(), TextoNumeroPagina(*this), Negrito,
                               Alinhamento::Direita);
        // Puts atual_ back on group 0 without a critique at the start of a run, so the heading
        // before the first row reads group 1.
        inicio = [this] { atual_ = {0, -1}; };
        // The callback copies row i's group and index into atual_; every lambda below depends on
        // it being set before the row prints.
        defineLinhas(static_cast<qsizetype>(linhas_.size()),
                     [this](int i) { atual_ = linhas_[static_cast<size_t>(i)]; });
    }

private:
    struct Posicao {
        int grupo;
        int indice;  // -1: a group without critiques
    };

    // Gives null for the placeholder row of a group without critiques.
    const CriticaRelatorio* critica() const {
        if (atual_.indice < 0) {
            return nullptr;
        }
        return &e_.grupos[static_cast<size_t>(atual_.grupo)][static_cast<size_t>(atual_.indice)];
    }

    void montaCabecalho() {
        const double largura = larguraUtil();
        Banda& c = cabecalhoPagina(44);
        c.imagem(0, 0, 30, 12.5, LogoTavro());
        // The UF and the municipality share the y 14 line with the right-aligned "TAVRO <ano>".
        Par(c, 0, 14, QStringLiteral("UF:"), [this] { return e_.nomeUF; });
        Par(c, 55, 14, QStringLiteral("Município:"), [this] { return e_.nomeMunicipio; });
        c.rotulo(0, 14, largura, QStringLiteral("TAVRO ") + QString::number(e_.ano), Negrito,
                 Alinhamento::Direita);
        c.rotulo(0, 20, largura, titulo(), {12, true}, Alinhamento::Centro);
        c.linha(0, 27, largura, 27);
        // The inner lambda captures a reference to a member of e_, so the total is read at print
        // time from the report's own copy. It must be handed a field of e_, never a temporary.
        const auto total = [](const int& valor) {
            return [&valor] { return QString::number(valor); };
        };
        Par(c, 0, 28.5, QStringLiteral("Críticas que impedem a transmissão:"),
            total(e_.totalPendencias));
        Par(c, 85, 28.5, QStringLiteral("Avisos:"), total(e_.totalAvisos));
        Par(c, 125, 28.5, QStringLiteral("Críticas Inibidas:"), total(e_.totalInibidas));
        c.linha(0, 34, largura, 34);
        // The group heading is worked out again for each page from atual_; the +1 is needed
        // because CabecalhoGrupoCriticas counts groups from 1.
        c.rotulo(
            0, 36, largura, [this] { return CabecalhoGrupoCriticas(atual_.grupo + 1); }, {11, true},
            Alinhamento::Centro);
    }

    void montaDetalhe() {
        const double largura = larguraUtil();
        Banda& d = detalhe(21);
        // Rejects placeholder rows and passed (Ok) critiques. Pending, warning and inhibited ones
        // are printed.
        d.antesDeImprimir = [this] {
            const CriticaRelatorio* c = critica();
            return c != nullptr && c->status != Ok;
        };
        // A row is the last of its group when it is the placeholder or its index is the list's
        // last. Example: in a group of 3, index 2 triggers a new page. There is no break after the
        // eighth group, so no blank page is added at the end.
        d.depoisDeImprimir = [this] {
            const bool ultimaDoGrupo =
                atual_.indice < 0 ||
                atual_.indice + 1 >=
                    static_cast<int>(e_.grupos[static_cast<size_t>(atual_.grupo)].size());
            if (ultimaDoGrupo && atual_.grupo + 1 < QuantidadeGruposCriticas) {
                novaPagina();
            }
        };
        d.linha(0, 0.5, largura, 0.5, 0.1).cor = QColor(160, 160, 160);
        // The title is widened to the band width minus 16, so long titles are not held to Par's
        // default width of 60.
        Par(d, 0, 2, QStringLiteral("Crítica:"), [this]() -> QString {
            return QString::number(critica()->numero) + QStringLiteral(" - ") + critica()->titulo;
        }).largura = largura - 16;
        d.rotulo(0, 7, 14, QStringLiteral("Status:"), Negrito);
        // Created without a picture; calculoImagem picks one per row: the error icon for pending,
        // the warning icon for a warning, none otherwise.
        Elemento& icone = d.imagem(15, 6.8, 4, 4, nullptr);
        icone.calculoImagem = [this]() -> ImagemCompartilhada {
            switch (critica()->status) {
                case Pendente:
                    return IconeErro();
                case Aviso:
                    return IconeAviso();
                default:
                    return nullptr;
            }
        };
        d.rotulo(
            20.5, 7, 40, [this] { return TextoStatus(critica()->status); }, Normal);
        // The caption above the message reads "Erro:" or "Aviso:" and is empty for inhibited
        // critiques.
        d.rotulo(
            0, 12, 20,
            [this]() -> QString {
                switch (critica()->status) {
                    case Pendente:
                        return QStringLiteral("Erro:");
                    case Aviso:
                        return QStringLiteral("Aviso:");
                    default:
                        return QString();
                }
            },
            Negrito);
        // Inhibited critiques keep their number, title and status but print an empty message.
        d.memo(
            0, 16.5, largura,
            [this]() -> QString {
                return critica()->status == Inibida ? QString() : critica()->mensagem;
            },
            Normal);
    }

    EntradaRelCriticas e_;
    std::vector<Posicao> linhas_;
    // Starts on group 0 with no critique, the same position inicio restores.
    Posicao atual_{0, -1};
};

}  // namespace

// Group numbers are 1-based. Example: 3 gives "Duplicatas"; 0 or 9 give an empty string. The array
// is sized by QuantidadeGruposCriticas, so a new group needs a heading here.
QString CabecalhoGrupoCriticas(int grupo) {
    static const char* const Cabecalhos[QuantidadeGruposCriticas] = {
        "Dados Gerais",
        "Receitas",
        "Duplicatas",
        "Despesas",
        "Valores Calculados",
        "Despesas por fonte e Despesas a pagar",
        "Demonstrativo da Subfunção Educação",
        "Limites Constitucionais",
    };
    return grupo >= 1 && grupo <= QuantidadeGruposCriticas
               ? QString::fromUtf8(Cabecalhos[grupo - 1])
               : QString();
}

std::unique_ptr<Relatorio> RelatorioCriticas(EntradaRelCriticas entrada) {
    return std::make_unique<TfrmRelCriticas>(std::move(entrada));
}

// Copies each critique's number, title, status (as an int matching the report's 1–4 values) and
// message, group by group, in the run's order.
EntradaRelCriticas EntradaRelCriticasDe(const Verificacao& verificacao) {
    EntradaRelCriticas e;
    for (int g = 0; g < QuantidadeGruposCriticas; ++g) {
        for (const auto& c : verificacao.lista(g)) {
            e.grupos[static_cast<size_t>(g)].push_back(
                {c->numero(), c->titulo(), static_cast<int>(c->status()), c->mensagem()});
        }
    }
    e.totalPendencias = verificacao.totalPendencias();
    e.totalAvisos = verificacao.totalAvisos();
    e.totalInibidas = verificacao.totalInibidas();
    // The names come from the declaration's general data and the year from the declaration, so the
    // report shows the run's declaration.
    const Declaracao& d = verificacao.declaracao();
    e.nomeUF = d.gerais().nomeUF;
    e.nomeMunicipio = d.gerais().nomeMunicipio;
    e.ano = d.ano();
    return e;
}

namespace {

// On the command line: runs the verification first (its questions go to the interaction in
// use), as "Imprimir" of the critiques window prints the last run.
const RegistraRelatorio registro({QStringLiteral("criticas"), TituloRelCriticas, QString(),
                                  [](ContextoRelatorio& c) -> std::unique_ptr<Relatorio> {
                                      // The verification runs on the context's declaration; if
                                      // executa returns false, no report is made and null is
                                      // returned.
                                      Verificacao verificacao(c.declaracao);
                                      if (!verificacao.executa()) {
                                          return nullptr;
                                      }
                                      return RelatorioCriticas(EntradaRelCriticasDe(verificacao));
                                  }});

}  // namespace

}  // namespace tavro

/*
 * Copies each supplementary-information folder of the declaration tree into plain report
 * structures and flattens them into one list of printed lines. That list is printed with the
 * current folder's name and context in the page header. MontaInfComplementares collects, in tree
 * position order, every folder that has supplementary information; PastaInfCompDoRelatorio copies
 * one folder, and LinhasInfComplementares builds the line list. The report walks that list by
 * index in atual_. Its antesDeImprimir hook turns page-break marker lines into new pages, hides
 * each folder's name line, and sets frames, rules and fonts per line. The header closures read
 * pastaAtual(), which follows the current line's folder.
 */
#include "reports/RelInformacoesComplementares.h"

#include "base/Numeros.h"
#include "declaration/Declaracao.h"
#include "model/Arvore.h"
#include "model/InfComplementares.h"
#include "model/Pasta.h"
#include "reports/RegistroRelatorios.h"

#include <utility>

namespace tavro {

namespace {

// The direct administration's or the institution's node above the folder; empty when none.
QString Administracao(const TArvore& arvore, const TNodo* nodo) {
    // The walk starts at the parent and goes upward, so the nearest ancestor of either kind wins.
    for (const TNodo* p = arvore.pai(nodo); p != nullptr; p = arvore.pai(p)) {
        if (p->tipo() == NodoAdministracaoDireta || p->tipo() == NodoInstituicao) {
            return p->rotulo();
        }
    }
    return QString();
}

}  // namespace

PastaInfCompRelatorio PastaInfCompDoRelatorio(const TArvore& arvore, int posicao) {
    // Both pointers are dereferenced unchecked. The caller must pass a position holding a folder
    // with supplementary information, as MontaInfComplementares does.
    const TPasta& origem = *arvore.pasta(posicao);
    const TInfComplementares& inf = *origem.infComplementares();
    PastaInfCompRelatorio pasta;
    pasta.nome = origem.rotulo();
    // The administration label and the trimmed title are joined. Empty parts are dropped first, so
    // a single part has no " - " and two empty parts give an empty context.
    QStringList contexto{Administracao(arvore, &origem), inf.titulo().trimmed()};
    contexto.removeAll(QString());
    pasta.contexto = contexto.join(QStringLiteral(" - "));
    // Tables are numbered from 1. Every table is copied, hidden ones included; visibility is
    // applied only when lines are built.
    for (int t = 1; t <= TInfComplementares::QuantidadeTabelas; ++t) {
        const TabelaInfComp& tabela = *inf.tabela(t);
        TabelaInfCompRelatorio copia;
        copia.visivel = tabela.visivel;
        for (int r = 0; r < tabela.linhas(); ++r) {
            // Each row always takes three column texts.
            copia.linhas.push_back({inf.texto(t, 0, r), inf.texto(t, 1, r), inf.texto(t, 2, r)});
        }
        pasta.tabelas.push_back(std::move(copia));
    }
    return pasta;
}

std::vector<LinhaRelInfComp> LinhasInfComplementares(
    const std::vector<PastaInfCompRelatorio>& pastas) {
    std::vector<LinhaRelInfComp> linhas;
    for (size_t p = 0; p < pastas.size(); ++p) {
        const int pasta = static_cast<int>(p);
        // The folder's name line carries the name in the first column only, followed by one empty
        // line.
        linhas.push_back({{pastas[p].nome, QString(), QString()}, false, pasta});
        linhas.push_back({{}, false, pasta});
        for (const TabelaInfCompRelatorio& tabela : pastas[p].tabelas) {
            if (!tabela.visivel) {
                continue;
            }
            for (size_t r = 0; r < tabela.linhas.size(); ++r) {
                // Only each table's first row is flagged as the heading.
                linhas.push_back({tabela.linhas[r], r == 0, pasta});
            }
            linhas.push_back({{}, false, pasta});
        }
        // A break line goes only between folders, never after the last. Two folders, each with one
        // visible three-row table, give 6 + 1 + 6 = 13 lines.
        if (p + 1 < pastas.size()) {
            linhas.push_back({{MarcaQuebraPagina, QString(), QString()}, false, pasta});
        }
    }
    return linhas;
}

namespace {

const Fonte FontePasta{10, true};
constexpr double LarguraPrimeira = 120;
constexpr double LarguraValor = 35;

class TfrmRelInfComplementares : public Relatorio {
public:
    explicit TfrmRelInfComplementares(EntradaRelInfComplementares entrada)
        : Relatorio(TituloRelInfComplementares, Orientacao::Retrato),
          e_(std::move(entrada)),
          linhas_(LinhasInfComplementares(e_.pastas)) {
        const double largura = larguraUtil();
        Banda& topo = CabecalhoPadrao(*this, e_.identificacao);
        // The folder whose lines the page holds: its name and where it sits.
        topo.rotulo(
            0, topo.altura + 0.5, largura, [this] { return pastaAtual().nome; }, FontePasta,
            Alinhamento::Centro);
        topo.rotulo(
            0, topo.altura + 5.5, largura, [this] { return pastaAtual().contexto; }, FonteTexto,
            Alinhamento::Centro);
        // The two rows were placed 0.5 and 5.5 below the header's former height, so the band grows
        // by 11 to hold them.
        topo.altura += 11;

        Banda& linha = detalhe(5);
        const double x2 = LarguraPrimeira;
        const double x3 = LarguraPrimeira + LarguraValor;
        // Column layout: the first text runs from 1 to 119, the second column starts at 120 and
        // the third at 155.
        Elemento& texto1 = linha.memo(
            1, 0.8, LarguraPrimeira - 2, [this] { return atual().colunas[0]; }, FonteMiuda);
        Elemento& texto2 = linha.rotulo(
            x2, 0.8, LarguraValor - 1.5, [this] { return textoValor(1); }, FonteMiuda,
            Alinhamento::Direita);
        Elemento& texto3 = linha.rotulo(
            x3, 0.8, LarguraValor - 1.5, [this] { return textoValor(2); }, FonteMiuda,
            Alinhamento::Direita);
        Elemento& regua2 = linha.linha(x2, 0, x2, 5).estica();
        Elemento& regua3 = linha.linha(x3, 0, x3, 5).estica();
        // Returning false keeps a line from printing. The captured elements are retyped per line
        // because one band serves every line.
        linha.antesDeImprimir = [this, &linha, &regua2, &regua3, &texto1, &texto2, &texto3] {
            const LinhaRelInfComp& l = atual();
            // A marker line only starts a new page and prints nothing itself.
            if (l.colunas[0] == MarcaQuebraPagina) {
                novaPagina();
                return false;
            }
            if (ehLinhaNome()) {
                return false;  // shown in the page header
            }
            // A table's rows are boxed: the heading row closes the top, each row its bottom.
            const bool emTabela = !l.colunas[0].isEmpty();
            linha.moldura = emTabela ? Lados{l.cabecalho, true, true, true} : Lados();
            // A column's rule is drawn only where that column has text, so one-column rows have no
            // inner rules.
            regua2.visivel = !l.colunas[1].isEmpty();
            regua3.visivel = !l.colunas[2].isEmpty();
            const Fonte fonte = l.cabecalho ? FonteMiudaNegrito : FonteMiuda;
            texto1.fonte = texto2.fonte = texto3.fonte = fonte;
            return true;
        };
        // Resetting atual_ before printing makes the first page's header read the first folder.
        inicio = [this] { atual_ = 0; };
        defineLinhas(static_cast<qsizetype>(linhas_.size()),
                     [this](int i) { atual_ = static_cast<size_t>(i); });
        RodapeNumerado(*this);
    }

private:
    const LinhaRelInfComp& atual() const { return linhas_[atual_]; }
    // There are lines exactly when there are folders. With none, the header shows the empty name
    // and context of a static empty folder.
    const PastaInfCompRelatorio& pastaAtual() const {
        static const PastaInfCompRelatorio nenhuma;
        return linhas_.empty() ? nenhuma : e_.pastas[static_cast<size_t>(atual().pasta)];
    }

    // The first line of each folder holds its name.
    bool ehLinhaNome() const { return atual_ == 0 || linhas_[atual_ - 1].pasta != atual().pasta; }

    QString textoValor(int c) const {
        const LinhaRelInfComp& l = atual();
        const QString& texto = l.colunas[static_cast<size_t>(c)];
        // Heading texts and empty texts are returned unchanged; every other amount goes through
        // AjustaCasasDecimais.
        return l.cabecalho || texto.isEmpty() ? texto : AjustaCasasDecimais(texto);
    }

    EntradaRelInfComplementares e_;
    std::vector<LinhaRelInfComp> linhas_;
    size_t atual_ = 0;
};

std::unique_ptr<Relatorio> MontaInfComplementares(ContextoRelatorio& contexto) {
    Declaracao& declaracao = contexto.declaracao;
    const TArvore& arvore = declaracao.arvore();
    EntradaRelInfComplementares entrada;
    entrada.identificacao = IdentificacaoDe(declaracao);
    // Every tree position is checked; positions that hold no folder give null and are skipped.
    for (int i = 0; i < arvore.quantidade(); ++i) {
        const TPasta* pasta = arvore.pasta(i);
        if (pasta != nullptr && pasta->infComplementares() != nullptr) {
            entrada.pastas.push_back(PastaInfCompDoRelatorio(arvore, i));
        }
    }
    return RelatorioInfComplementares(std::move(entrada));
}

// Registers this report under the "complementares" key with its title and builder.
const RegistraRelatorio registro({QStringLiteral("complementares"), TituloRelInfComplementares,
                                  QStringLiteral("relInformacoesComplementares"),
                                  MontaInfComplementares});

}  // namespace

std::unique_ptr<Relatorio> RelatorioInfComplementares(EntradaRelInfComplementares entrada) {
    return std::make_unique<TfrmRelInfComplementares>(std::move(entrada));
}

}  // namespace tavro

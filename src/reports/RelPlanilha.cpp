/*
 * Prints one spreadsheet folder in landscape: a codes column drawn with tree lines, an optional
 * names column, and value columns split into parts that each fit the page width. The constructor
 * classifies the grid rows and calls mede() to size the columns and split the parts, then builds
 * the page header, column header, detail and footer bands. The detail band runs over rows × parts,
 * mapping each index to parte_ and linha_. Its antesDeImprimir hooks call ajustaParte, which on a
 * part change hides unused column slots and resizes the frames, and ajustaLinha, which shows the
 * row's tree glyphs and sets indentation and fonts. Three registered entries print a chosen folder
 * or the consolidated revenue or expense folder.
 */
#include "reports/RelPlanilha.h"

#include "base/Excecao.h"
#include "base/Numeros.h"
#include "declaration/Declaracao.h"
#include "model/Consolidacao.h"
#include "model/Pasta.h"
#include "reports/CabecalhoMunicipio.h"
#include "reports/Fontes.h"
#include "reports/Imagens.h"
#include "reports/RegistroRelatorios.h"

#include <algorithm>
#include <cmath>

namespace tavro {

namespace {

constexpr Fonte FonteLinha{8, false};
constexpr Fonte FonteLinhaNegrito{8, true};
constexpr Fonte FonteTitulos{8, true};
constexpr double Topo = 0.8;   // from a row's top to its text
constexpr double Folga = 1.0;  // between a column line and the text beside it
// The tree lines: one slot per depth, at most five depths drawn.
constexpr int NiveisDesenhados = 5;
constexpr double LarguraNivel = 3.5;
constexpr double RaioCirculo = 0.8;
const QColor CorLinhas(128, 128, 128);

// Decimos are tenths of a millimetre: 35 becomes 3.5 mm.
double Mm(Decimos d) {
    return d / 10.0;
}
// Middle of a row's first line of text: where the tree lines meet.
double Meio() {
    // The meeting point is the text's top offset plus half the height of one line in the row font.
    return Topo + Mm(AlturaLinha(FonteLinha)) / 2;
}

// What each figure code draws at a depth, as the spreadsheet's glyphs: a row with children at
// depth 0 shows a bare circle, deeper ones the circle with its stroke towards the children.
enum Glifo { CirculoComTraco, Ramo, Vertical, UltimoRamo, Horizontal, Circulo, Nenhum };

// A node with children at depth 0 gets the bare circle; any figure code not listed draws nothing.
Glifo GlifoDe(int figura, int nivel) {
    switch (figura) {
        case FigVertical:
            return Vertical;
        case FigRamo:
            return Ramo;
        case FigUltimoRamo:
            return UltimoRamo;
        case FigHorizontal:
            return Horizontal;
        case FigNoComFilhos:
            return nivel == 0 ? Circulo : CirculoComTraco;
        case FigNo:
            return Circulo;
        default:
            return Nenhum;
    }
}

// A tree-line circle: 1,6 mm on paper, drawn at some 500 dpi.
ImagemCompartilhada ImagemCirculo() {
    // Built on the first call and then shared by every later call through the function-local
    // static.
    static const ImagemCompartilhada circulo = ImagemSvg(
        QStringLiteral("circulo"),
        QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                          "<circle cx=\"5\" cy=\"5\" r=\"4.2\" fill=\"#ffffff\" "
                          "stroke=\"#808080\" stroke-width=\"1.2\"/></svg>"),
        32);
    return circulo;
}

}  // namespace

// With a prefix the title reads "prefix - folder name"; an empty prefix leaves the folder name
// alone.
RelPlanilha::RelPlanilha(const TPasta& pasta, const CabecalhoPlanilha& cabecalho)
    : Relatorio(cabecalho.prefixo.isEmpty()
                    ? pasta.nomeExibicao()
                    : cabecalho.prefixo + QStringLiteral(" - ") + pasta.nomeExibicao(),
                Orientacao::Paisagem),
      grade_(pasta.grade()),
      figuras_(CalculaLineFigs(pasta.itens(), pasta.acumuladores().quantidade())),
      mostraNomes_(pasta.mostraNomes()),
      receita_(pasta.despesaReceita() == QLatin1String("R")),
      colunasFixas_(pasta.colunasFixas()) {
    const int itens = pasta.itens().quantidade();
    // tipos_ has at least one entry even for an empty grid. Entry 0 belongs to the heading row and
    // stays Folha.
    tipos_.assign(static_cast<size_t>(std::max(grade_.linhas(), 1)), TipoLinha::Folha);
    // Grid row r shows item r - 1, and rows past the item count are accumulators. With 4 items and
    // 7 grid rows, rows 1–4 are items and rows 5–6 are accumulators.
    for (int r = 1; r < grade_.linhas(); ++r) {
        tipos_[static_cast<size_t>(r)] =
            r > itens ? TipoLinha::Acumulador
                      : (pasta.itens().temFilhos(r - 1) ? TipoLinha::Pai : TipoLinha::Folha);
    }
    // The order is required. mede() sets the widths and porParte_ the bands use, and
    // montaCabecalhoColunas sizes colunas_ before montaDetalhe appends the detail elements to it.
    mede();
    montaCabecalhoPagina(cabecalho);
    montaCabecalhoColunas();
    montaDetalhe();
    rodapePagina(6).rotulo(
        0, 1.5, larguraUtil(), [this] { return QStringLiteral("Página: %1 ").arg(pagina()); },
        {8, true}, Alinhamento::Direita);
}

// --- layout --------------------------------------------------------------------------------

int RelPlanilha::colunaGrade(int indice) const {
    // Grid column = fixed columns + the current part's first value column + the slot index.
    return colunasFixas_ + partes_[static_cast<size_t>(parte_)].primeira + indice;
}

QString RelPlanilha::textoCodigo() const {
    // When names are shown, an accumulator's code cell stays blank.
    if (tipos_[static_cast<size_t>(linha_)] == TipoLinha::Acumulador && mostraNomes_) {
        return QString();  // the accumulator's name is in the names column
    }
    return grade_.texto(0, linha_).trimmed();
}

QString RelPlanilha::textoNome() const {
    return mostraNomes_ ? grade_.texto(1, linha_).trimmed() : QString();
}

void RelPlanilha::mede() {
    // valores counts only the value columns, those after the fixed ones.
    const int valores = grade_.colunas() - colunasFixas_;
    // Codes: the widest of the heading and each row's figures and code, as the screen sizes it.
    double codigos = Mm(LarguraTexto(QStringLiteral("Códigos"), FonteTitulos)) + 2 * Folga;
    double valor = LarguraMinimaValor;
    // linha_ serves as the loop cursor because textoCodigo() reads it; it is reset to the first
    // data row afterwards.
    for (linha_ = 1; linha_ < grade_.linhas(); ++linha_) {
        const Fonte& f = tipos_[static_cast<size_t>(linha_)] == TipoLinha::Folha
                             ? FonteLinha
                             : FonteLinhaNegrito;
        const int niveis =
            std::min(figuras_[static_cast<size_t>(linha_)].quantidade(), NiveisDesenhados);
        // A code's width includes the indentation of its drawn tree levels plus padding on both
        // sides.
        codigos = std::max(codigos,
                           niveis * LarguraNivel + Mm(LarguraTexto(textoCodigo(), f)) + 2 * Folga);
        for (int c = colunasFixas_; c < grade_.colunas(); ++c) {
            valor =
                std::max(valor, Mm(LarguraTexto(AjustaCasasDecimais(grade_.texto(c, linha_)), f)) +
                                    2 * Folga);
        }
    }
    linha_ = 1;
    // A heading wraps between words: its longest word must fit.
    for (int c = colunasFixas_; c < grade_.colunas(); ++c) {
        for (const QString& palavra :
             grade_.texto(c, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            valor = std::max(valor, Mm(LarguraTexto(palavra, FonteTitulos)) + 2 * Folga);
        }
    }
    // Both widths are rounded up to whole millimetres.
    larguraCodigos_ = std::ceil(codigos);
    larguraValor_ = std::ceil(valor);

    const double disponivel =
        larguraUtil() - larguraCodigos_ - (mostraNomes_ ? LarguraMinimaNomes : 0);
    // At least one value column counts as fitting even when none does. The columns are then spread
    // evenly over the fewest parts: with 10 columns and 4 fitting, there are 3 parts of 4, 4 and
    // 2.
    const int cabem = std::max(1, static_cast<int>(disponivel / larguraValor_));
    const int quantasPartes = std::max(1, (valores + cabem - 1) / cabem);
    porParte_ = std::max(1, (valores + quantasPartes - 1) / quantasPartes);
    partes_.clear();
    // The partes_.empty() test still creates one part of zero columns when there are no value
    // columns.
    for (int primeira = 0; primeira < valores || partes_.empty(); primeira += porParte_) {
        partes_.push_back({primeira, std::min(porParte_, std::max(valores - primeira, 0))});
    }
    // The names column takes whatever width remains after the codes and one full part of value
    // columns.
    larguraNomes_ = mostraNomes_ ? larguraUtil() - larguraCodigos_ - porParte_ * larguraValor_ : 0;
}

void RelPlanilha::montaCabecalhoPagina(const CabecalhoPlanilha& cabecalho) {
    const double w = larguraUtil();
    Banda& b = cabecalhoPagina(22);
    b.moldura = Lados::Todos();
    b.imagem(2, 2, 24, 10, LogoTavro());
    RotulosMunicipio(b, 30, 2.5, cabecalho.uf, cabecalho.municipio, {9, false}, 5);
    b.rotulo(0, 2.5, w - 2,
             QStringLiteral("Exercício de ") + QString::number(cabecalho.ano) + QLatin1Char(' '),
             {9, true}, Alinhamento::Direita);
    b.rotulo(0, 7.5, w - 2, QStringLiteral("Valores em R$1,00 "), {8, false}, Alinhamento::Direita);
    b.memo(40, 14, w - 80, titulo(), {11, true}, Alinhamento::Centro);
    // The part label appears only when there is more than one part.
    if (partes_.size() > 1) {
        b.rotulo(
            w - 40, 14, 38,
            [this] { return QStringLiteral("Parte %1 de %2").arg(parte_ + 1).arg(partes_.size()); },
            {8, true}, Alinhamento::Direita);
    }
}

void RelPlanilha::montaCabecalhoColunas() {
    Banda& b = cabecalhoColunas(10);
    // The frame starts at zero size. It is kept in bordas_ so that ajustaParte can set its width
    // to the current part.
    bordas_.push_back(&b.retangulo(0, 0, 0, 0).estica());
    b.rotulo(Folga, Topo, larguraCodigos_ - 2 * Folga, QStringLiteral("Códigos"), FonteTitulos);
    // Rules are created with zero height and marked estica(), as every full-height rule here is.
    b.linha(larguraCodigos_, 0, larguraCodigos_, 0).estica();
    if (mostraNomes_) {
        b.memo(larguraCodigos_ + Folga, Topo, larguraNomes_ - 2 * Folga,
               receita_ ? QStringLiteral("Natureza da Receita")
                        : QStringLiteral("Sub-funções/Natureza da Despesa"),
               FonteTitulos);
    }
    // Slot j's heading reads whichever grid column the current part maps it to. Its memo and rule
    // go into colunas_[j] so they can be hidden together.
    colunas_.resize(static_cast<size_t>(porParte_));
    for (int j = 0; j < porParte_; ++j) {
        const double x = xValor(j);
        auto& coluna = colunas_[static_cast<size_t>(j)];
        coluna.push_back(&b.memo(
            x + Folga, Topo, larguraValor_ - 2 * Folga,
            [this, j] { return grade_.texto(colunaGrade(j), 0); }, FonteTitulos,
            Alinhamento::Centro));
        coluna.push_back(&b.linha(x, 0, x, 0).estica());
    }
    // Adjusting the part here keeps each new page's header columns in step with the part being
    // printed.
    b.antesDeImprimir = [this] {
        ajustaParte();
        return true;
    };
}

void RelPlanilha::montaDetalhe() {
    // The row height is one line of the row font plus Topo above and below.
    Banda& b = detalhe(Topo * 2 + Mm(AlturaLinha(FonteLinha)));
    bordas_.push_back(&b.retangulo(0, 0, 0, 0).estica());
    const double meio = Meio();
    // Five depth slots are built once with every element, and ajustaLinha only toggles their
    // visibility. A slot's centre is in its middle: depth 2 sits at 8.75 mm.
    for (int d = 0; d < NiveisDesenhados; ++d) {
        const double centro = d * LarguraNivel + LarguraNivel / 2;
        Figura f{};
        f.vertical = &b.linha(centro, 0, centro, 0).estica();
        f.metade = &b.linha(centro, 0, centro, meio);
        // The branch runs from the centre to just before the next depth's circle.
        f.ramo = &b.linha(centro, meio, centro + LarguraNivel - RaioCirculo, meio);
        f.circulo = &b.imagem(centro - RaioCirculo, meio - RaioCirculo, 2 * RaioCirculo,
                              2 * RaioCirculo, ImagemCirculo());
        // The stroke towards the children starts at the circle's bottom edge.
        f.traco = &b.linha(centro, meio + RaioCirculo, centro, meio + RaioCirculo).estica();
        for (Elemento* e : {f.vertical, f.metade, f.ramo, f.traco}) {
            e->cor = CorLinhas;
            e->espessura = 0.15;
        }
        niveis_.push_back(f);
    }
    codigo_ = &b.rotulo(
        Folga, Topo, larguraCodigos_, [this] { return textoCodigo(); }, FonteLinha);
    b.linha(larguraCodigos_, 0, larguraCodigos_, 0).estica();
    if (mostraNomes_) {
        nome_ = &b.memo(
            larguraCodigos_ + Folga, Topo, larguraNomes_ - 2 * Folga,
            [this] { return textoNome(); }, FonteLinha);
    }
    for (int j = 0; j < porParte_; ++j) {
        const double x = xValor(j);
        auto& coluna = colunas_[static_cast<size_t>(j)];
        Elemento& valor = b.rotulo(
            x + Folga, Topo, larguraValor_ - 2 * Folga,
            [this, j] { return AjustaCasasDecimais(grade_.texto(colunaGrade(j), linha_)); },
            FonteLinha, Alinhamento::Direita);
        valores_.push_back(&valor);
        coluna.push_back(&valor);
        coluna.push_back(&b.linha(x, 0, x, 0).estica());
    }
    b.antesDeImprimir = [this] {
        ajustaParte();
        ajustaLinha();
        return true;
    };

    // Every row of every part; each part on pages of its own.
    const int linhas = std::max(grade_.linhas() - 1, 0);
    // parteMostrada_ = -1 forces the first ajustaParte call to apply the layout.
    inicio = [this] {
        parte_ = 0;
        linha_ = 1;
        parteMostrada_ = -1;
    };
    // Index i maps to part i / linhas and row i % linhas + 1. With 20 rows, i = 23 gives part 1,
    // row 4.
    defineLinhas(static_cast<qsizetype>(linhas) * static_cast<qsizetype>(partes_.size()),
                 [this, linhas](int i) {
                     parte_ = i / linhas;
                     linha_ = i % linhas + 1;
                 });
    // Grouping on the part number with novaPagina puts each part on pages of its own.
    grupo([this] { return QString::number(parte_); }).novaPagina = true;
}

void RelPlanilha::ajustaParte() {
    if (parteMostrada_ == parte_) {
        return;
    }
    parteMostrada_ = parte_;
    const int quantidade = partes_[static_cast<size_t>(parte_)].quantidade;
    // Slots beyond this part's column count are hidden. The frames end at the left edge of the
    // first unused slot, xValor(quantidade).
    for (int j = 0; j < porParte_; ++j) {
        for (Elemento* e : colunas_[static_cast<size_t>(j)]) {
            e->visivel = j < quantidade;
        }
    }
    for (Elemento* borda : bordas_) {
        borda->largura = xValor(quantidade);
    }
}

void RelPlanilha::ajustaLinha() {
    const TLineFigs& figuras = figuras_[static_cast<size_t>(linha_)];
    // Only the first five depths are drawn; deeper levels are neither drawn nor indented.
    const int niveis = std::min(figuras.quantidade(), NiveisDesenhados);
    for (int d = 0; d < NiveisDesenhados; ++d) {
        const Glifo g = d < niveis ? GlifoDe(figuras.figura(d), d) : Nenhum;
        const Figura& f = niveis_[static_cast<size_t>(d)];
        // A vertical line runs through for a pass-through or a branch. UltimoRamo uses the half
        // line from the top instead, so the line stops at the row's middle.
        f.vertical->visivel = g == Vertical || g == Ramo;
        f.metade->visivel = g == UltimoRamo;
        f.ramo->visivel = g == Ramo || g == UltimoRamo || g == Horizontal;
        f.circulo->visivel = g == Circulo || g == CirculoComTraco;
        f.traco->visivel = g == CirculoComTraco;
    }
    const Fonte fonte =
        tipos_[static_cast<size_t>(linha_)] == TipoLinha::Folha ? FonteLinha : FonteLinhaNegrito;
    // The code text is shifted right past the drawn levels, and its width shrinks by the same
    // amount.
    codigo_->x = niveis * LarguraNivel + Folga;
    codigo_->largura = larguraCodigos_ - codigo_->x - Folga;
    codigo_->fonte = fonte;
    if (nome_ != nullptr) {
        nome_->fonte = fonte;
    }
    for (Elemento* valor : valores_) {
        valor->fonte = fonte;
    }
}

// --- the menu entries ----------------------------------------------------------------------

namespace {

// The header takes the state name, municipality name, year and title prefix, in that order.
CabecalhoPlanilha Cabecalho(const Declaracao& d, const QString& prefixo) {
    return {d.gerais().nomeUF, d.gerais().nomeMunicipio, d.ano(), prefixo};
}

// The institution whose branch holds the node: walking up until the indirect administration.
const TNodo* InstituicaoAcima(const TArvore& arvore, const TNodo* nodo) {
    // Reaching the indirect administration node first ends the search with null.
    for (const TNodo* n = arvore.pai(nodo); n != nullptr; n = arvore.pai(n)) {
        if (n->tipo() == NodoInstituicao) {
            return n;
        }
        if (n->tipo() == NodoAdministracaoIndireta) {
            break;
        }
    }
    return nullptr;
}

// The consolidated folder of one side, rebuilt first; null when the metadata has none.
std::unique_ptr<Relatorio> Consolidado(Declaracao& d, bool receita) {
    // The folder is located before consolidating, and Consolida runs only when that side's folder
    // exists.
    const PastasConsolidadas pastas = LocalizaPastasConsolidadas(d.arvore());
    const TPasta* pasta = receita ? pastas.receita : pastas.despesa;
    if (pasta == nullptr) {
        return nullptr;
    }
    Consolida(d.arvore());
    return std::make_unique<RelPlanilha>(*pasta, Cabecalho(d, QString()));
}

// The folder the command line names: COD_PAST outside any institution, or in the branch of the
// institution with that code.
int PosicaoDaPasta(const Declaracao& d, int codigoPasta, int codigoInstituicao) {
    const TArvore& arvore = d.arvore();
    int inicio = 0;
    int fim = arvore.quantidade();
    // A negative institution code searches the whole tree.
    if (codigoInstituicao >= 0) {
        const TInstituicao* instituicao = nullptr;
        // If several institutions share the code, the last one found wins.
        for (int i = 0; i < d.instituicoes().quantidade(); ++i) {
            if (d.instituicoes().instituicao(i)->codigo() == codigoInstituicao) {
                instituicao = d.instituicoes().instituicao(i);
            }
        }
        if (instituicao == nullptr) {
            throw Excecao(QStringLiteral("A declaração não tem instituição de código %1.")
                              .arg(codigoInstituicao));
        }
        // The institution's branch is the run of positions after it whose nodes are deeper than
        // it.
        inicio = arvore.posicao(instituicao) + 1;
        fim = inicio;
        while (fim < arvore.quantidade() && arvore.nodo(fim)->nivel() > instituicao->nivel()) {
            ++fim;
        }
    }
    for (int p = inicio; p < fim; ++p) {
        const TPasta* pasta = arvore.pasta(p);
        // Outside an institution, folders of kind "I" are skipped. Within either range the first
        // matching code wins.
        if (pasta != nullptr && pasta->codigo() == codigoPasta &&
            (codigoInstituicao >= 0 || pasta->diretaIndireta() != QLatin1String("I"))) {
            return p;
        }
    }
    throw Excecao(codigoInstituicao >= 0
                      ? QStringLiteral("A instituição de código %1 não tem a pasta %2.")
                            .arg(codigoInstituicao)
                            .arg(codigoPasta)
                      : QStringLiteral("A declaração não tem a pasta %1 fora das instituições "
                                       "(use --instituicao para a pasta de uma instituição).")
                            .arg(codigoPasta));
}

const RegistraRelatorio registroPlanilha({
    QStringLiteral("planilha"),
    QStringLiteral("Planilha de uma pasta (Subfunção Selecionada)"),
    QStringLiteral("relSubfuncao"),
    [](ContextoRelatorio& c) -> std::unique_ptr<Relatorio> {
        // A selected tree position takes precedence over the command-line folder code.
        int posicao = c.posicaoSelecionada;
        if (posicao < 0) {
            if (c.codigoPasta < 0) {
                throw Excecao(QStringLiteral(
                    "Informe a pasta: tavro-cli relatorio planilha ARQUIVO --pasta COD_PAST "
                    "[--instituicao CODIGO] (--pdf SAIDA.pdf | --texto)"));
            }
            posicao = PosicaoDaPasta(c.declaracao, c.codigoPasta, c.codigoInstituicao);
        }
        // This may return null when the folder cannot be printed as a spreadsheet.
        return RelatorioPastaDaArvore(c.declaracao, posicao);
    },
});

const RegistraRelatorio registroReceitas({
    QStringLiteral("consolidado-receitas"),
    QStringLiteral("Quadro Consolidado de Receitas"),
    QStringLiteral("relQuadroReceitas"),
    [](ContextoRelatorio& c) { return Consolidado(c.declaracao, true); },
});

const RegistraRelatorio registroDespesas({
    QStringLiteral("consolidado-despesas"),
    QStringLiteral("Quadro Consolidado de Despesas"),
    QStringLiteral("relQuadroDespesas"),
    [](ContextoRelatorio& c) { return Consolidado(c.declaracao, false); },
});

}  // namespace

std::unique_ptr<Relatorio> RelatorioPastaDaArvore(Declaracao& declaracao, int posicao) {
    TArvore& arvore = declaracao.arvore();
    TPasta* pasta = arvore.pasta(posicao);
    if (pasta == nullptr || !pasta->ehPlanilha()) {
        return nullptr;
    }
    // The folder's contents are loaded on demand before its items and columns are checked.
    if (!pasta->carregada()) {
        pasta->carrega();
    }
    if (pasta->itens().quantidade() == 0 || pasta->colunas().quantidade() == 0) {
        return nullptr;  // nothing on screen either
    }
    // The title prefix depends on the folder kind: "D" gives the direct administration, "I" the
    // label of the institution above it, and "A" no prefix. Any other kind, or "I" with no
    // institution above, gives null.
    const QString& administracao = pasta->diretaIndireta();
    QString prefixo;
    if (administracao == QLatin1String("D")) {
        prefixo = QStringLiteral("Administração Direta");
    } else if (administracao == QLatin1String("I")) {
        const TNodo* instituicao = InstituicaoAcima(arvore, pasta);
        if (instituicao == nullptr) {
            return nullptr;
        }
        prefixo = instituicao->rotulo();
    } else if (administracao != QLatin1String("A")) {
        return nullptr;
    }
    return std::make_unique<RelPlanilha>(*pasta, Cabecalho(declaracao, prefixo));
}

}  // namespace tavro

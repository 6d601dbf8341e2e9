#pragma once
// The banded report engine. A report is a class derived from Relatorio that owns the data it
// prints and declares, in its constructor, its bands and what sits on them; running it lays the
// bands out on A4 pages and produces a page model (ModeloPaginas.h), which the preview window,
// the printer and the PDF writer draw alike.
//
// Writing a report
// ----------------
//   class RelExemplo : public Relatorio {
//   public:
//       explicit RelExemplo(QStringList nomes)
//           : Relatorio(QStringLiteral("Exemplo"), Orientacao::Retrato), nomes_(std::move(nomes)) {
//           Banda& topo = cabecalhoPagina(12);                     // every page
//           topo.rotulo(0, 2, larguraUtil(), titulo(), {12, true}, Alinhamento::Centro);
//           topo.linha(0, 10, larguraUtil(), 10);
//           Banda& linha = detalhe(6);                             // once per row
//           linha.rotulo(5, 1, 80, [this] { return nomes_[atual_]; });
//           defineLinhas(nomes_.size(), [this](int i) { atual_ = i; });
//           rodapePagina(6).rotulo(0, 1, larguraUtil(), TextoNumeroPagina(*this),
//                                  {8, true}, Alinhamento::Direita);
//       }
//   private:
//       QStringList nomes_;
//       int atual_ = 0;
//   };
//   ModeloPaginas paginas = RelExemplo(nomes).executa();
// (tests/reports/test_motor.cpp runs this example against its page model.)
//
// Rules of the layout
// -------------------
// - Sizes are millimetres. Element positions are relative to their band's top-left corner; a
//   band spans the width between the page margins (larguraUtil()).
// - Bands: the page header opens every page, the column header follows it, the page footer
//   closes every page at the bottom margin; the detail prints once per data row (or once when
//   no rows are defined), each of its child bands right after it; a group header prints when
//   its key changes; the summary prints once after the last row.
// - A label is one line of text: a fixed caption, a caption set before the run (change
//   `texto`), or computed while its band prints (a function). A memo is word-wrapped to its
//   width and makes its band taller; lines marked `acompanhaBanda` stretch with the band.
// - A band that does not fit in what is left of the page goes to the next one; a band taller
//   than a whole page is cut between its lines of text and continues on the following pages.
// - Page breaks: Relatorio::novaPagina() from a callback (the next band starts a new page, even
//   when nothing was printed on the current one); a group with `novaPagina` starts each group
//   but the first on a new page; a group with `repeteCabecalho` prints its header again at the
//   top of a page where it continues.
// - Callbacks run in page order during the run: inicio (before everything), the row source,
//   antesDeImprimir (false skips the band), computed texts (should have no side effects: they
//   may be evaluated again when their band moves to the next page), depoisDeImprimir.
//   Relatorio::pagina() is the page being filled.
// - The data a report prints belongs to it (members of the derived class) and must outlive
//   the run; the preview runs a report page by page while it is on screen.
//
// Registering a report for `tavro-cli relatorio` and the report menu: RegistroRelatorios.h.

#include "reports/ModeloPaginas.h"

#include <QColor>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

namespace tavro {

enum class Alinhamento { Esquerda, Centro, Direita };

// Sides of a band's frame.
struct Lados {
    bool topo = false;
    bool base = false;
    bool esquerda = false;
    bool direita = false;
    static Lados Todos() { return {true, true, true, true}; }
};

// Something placed on a band. The fields may be changed until the run starts (and by the
// report's callbacks during it).
struct Elemento {
    enum class Tipo { Rotulo, Memo, Linha, Retangulo, Imagem };
    Tipo tipo = Tipo::Rotulo;
    double x = 0;
    double y = 0;
    double largura = 0;  // Linha: its horizontal extent (x2 - x)
    double altura = 0;   // Linha: its vertical extent (y2 - y)
    // Rotulo and Memo: the text, or `calculo` when set (called while the band prints).
    QString texto;
    std::function<QString()> calculo;
    Fonte fonte;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    QColor cor = Qt::black;
    QColor preenchimento;         // Retangulo: filled when valid
    bool contorno = true;         // Retangulo: outline drawn
    double espessura = 0.2;       // Linha, Retangulo outline (mm)
    bool acompanhaBanda = false;  // Linha, Retangulo: ends at the band's bottom when it grows
    ImagemCompartilhada imagem;   // Imagem; `calculoImagem`, when set, chooses it while printing
    std::function<ImagemCompartilhada()> calculoImagem;
    bool visivel = true;

    // Fluent setters for the usual changes.
    Elemento& defineTexto(const QString& t) {
        texto = t;
        return *this;
    }
    Elemento& defineVisivel(bool v) {
        visivel = v;
        return *this;
    }
    Elemento& estica() {
        acompanhaBanda = true;
        return *this;
    }
};

class Banda {
public:
    explicit Banda(double altura = 0) : altura(altura) {}

    double altura;  // millimetres; the band grows to hold its memos and anything below it
    Lados moldura;  // frame drawn around the band's final height
    QColor fundo;   // filled behind the band when valid
    // Before printing: false skips the band (and its children) for this row.
    std::function<bool()> antesDeImprimir;
    // After printing (also when skipped): where a report advances its cursors.
    std::function<void()> depoisDeImprimir;

    // A single-line label, fixed or computed while the band prints.
    Elemento& rotulo(double x, double y, double largura, const QString& texto, Fonte fonte = {},
                     Alinhamento alinhamento = Alinhamento::Esquerda);
    Elemento& rotulo(double x, double y, double largura, std::function<QString()> calculo,
                     Fonte fonte = {}, Alinhamento alinhamento = Alinhamento::Esquerda);
    // Word-wrapped text; the band grows to hold every line.
    Elemento& memo(double x, double y, double largura, const QString& texto, Fonte fonte = {},
                   Alinhamento alinhamento = Alinhamento::Esquerda);
    Elemento& memo(double x, double y, double largura, std::function<QString()> calculo,
                   Fonte fonte = {}, Alinhamento alinhamento = Alinhamento::Esquerda);
    Elemento& linha(double x1, double y1, double x2, double y2, double espessura = 0.2);
    Elemento& retangulo(double x, double y, double largura, double altura);
    Elemento& imagem(double x, double y, double largura, double altura, ImagemCompartilhada img);

    // A child band, printed right after this one (on the next page when it does not fit).
    Banda& filha(double altura = 0);

    const std::deque<Elemento>& elementos() const { return elementos_; }
    const std::deque<Banda>& filhas() const { return filhas_; }
    bool vazia() const { return elementos_.empty() && altura <= 0 && filhas_.empty(); }

private:
    Elemento& adiciona(Elemento e);
    std::deque<Elemento> elementos_;  // deque: references handed out stay valid
    std::deque<Banda> filhas_;
};

// A group: rows with the same key print under one header.
struct Grupo {
    std::function<QString()> chave;  // evaluated for each row, after the row source moved
    Banda cabecalho;
    bool novaPagina = false;       // every group but the first starts a new page
    bool repeteCabecalho = false;  // the header prints again where the group continues
};

class Composicao;

class Relatorio {
public:
    explicit Relatorio(QString titulo, Orientacao orientacao = Orientacao::Retrato);
    virtual ~Relatorio();
    Relatorio(const Relatorio&) = delete;
    Relatorio& operator=(const Relatorio&) = delete;

    const QString& titulo() const { return titulo_; }
    void defineTitulo(const QString& titulo) { titulo_ = titulo; }
    Orientacao orientacao() const { return orientacao_; }

    // Page margins in millimetres (default 10 on every side).
    double margemEsquerda = 10;
    double margemDireita = 10;
    double margemTopo = 10;
    double margemBase = 10;
    double larguraPagina() const;
    double alturaPagina() const;
    double larguraUtil() const;

    // The bands, created on first use with the given height.
    Banda& cabecalhoPagina(double altura = 0);
    Banda& cabecalhoColunas(double altura = 0);
    Banda& detalhe(double altura = 0);
    Banda& resumo(double altura = 0);
    Banda& rodapePagina(double altura = 0);
    Grupo& grupo(std::function<QString()> chave);

    // The rows: asked before each detail band; false ends them. Without a source the detail
    // prints once.
    std::function<bool()> proximaLinha;
    // The usual source: rows 0 .. quantidade - 1, `posiciona` called with each.
    void defineLinhas(qsizetype quantidade, std::function<void(int)> posiciona);
    // Called once when a run starts (reset the cursors here: a report may run more than once).
    std::function<void()> inicio;

    // While running.
    void novaPagina();
    int pagina() const;

    // Runs the report to the end.
    ModeloPaginas executa();

private:
    friend class Composicao;
    struct Bandas;

    QString titulo_;
    Orientacao orientacao_;
    std::unique_ptr<Bandas> bandas_;
    Composicao* emExecucao_ = nullptr;
};

// "Página: " + the page being printed, for a page-footer label.
std::function<QString()> TextoNumeroPagina(const Relatorio& relatorio,
                                           const QString& prefixo = QStringLiteral("Página: "));

}  // namespace tavro

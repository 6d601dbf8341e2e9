/*
 * Places ruled tables and free text into one band from the top down. y_ is the running vertical
 * position: every call draws through banda_ at y_ and then advances it by what it placed. tabela
 * computes the column strips (faixas_), draws the top rule and, when needed, the heading. linha
 * relies on those strips, so it must come after tabela. fechaTabela draws the closing rule once
 * per open table, and texto closes any open table before placing text across the full width.
 */
#include "reports/Quadro.h"

#include "reports/Fontes.h"

#include <algorithm>

namespace tavro {

namespace {

// Room between a column line and the text beside it.
constexpr double Folga = 1.0;

// Takes the font by value, so the caller's font is not changed.
Fonte Negrito(Fonte f) {
    f.negrito = true;
    return f;
}

}  // namespace

Quadro::Quadro(Banda& banda, double largura, Fonte fonte, double margem)
    : banda_(banda), largura_(largura), fonte_(fonte), margem_(margem) {}

double Quadro::AlturaTexto(const QString& texto, const Fonte& fonte, double largura) {
    // The wrap width is converted to tenths for QuebraLinhas. An empty text still counts as one
    // line because of the max.
    const auto linhas = QuebraLinhas(texto, fonte, EmDecimos(largura)).size();
    // AlturaLinha is divided by 10, turning tenths into millimetres. For example, 3 lines with a
    // line height of 40 tenths give 12 mm.
    return static_cast<double>(std::max<qsizetype>(linhas, 1)) * AlturaLinha(fonte) / 10.0;
}

void Quadro::tabela(std::vector<ColunaQuadro> colunas, bool linhasSeparadas) {
    // Closing first draws the previous table's bottom rule at the current y_, before this table's
    // top rule goes at the same y_.
    fechaTabela();
    colunas_ = std::move(colunas);
    linhasSeparadas_ = linhasSeparadas;
    // Sums the fixed widths; the caption column's width of 0 adds nothing. Example: a band 190
    // wide with widths 0, 30 and 30 gives fixas 60, so the caption column gets 130.
    double fixas = 0;
    for (const ColunaQuadro& c : colunas_) {
        fixas += c.largura;
    }
    faixas_.clear();
    double x = 0;
    for (const ColunaQuadro& c : colunas_) {
        const double l = c.largura > 0 ? c.largura : largura_ - fixas;
        // Strips are laid left to right from x 0. Each strip starts where the previous one ends,
        // so x is the left edge of every column.
        faixas_.push_back({x, l});
        x += l;
    }
    aberta_ = true;
    banda_.linha(0, y_, largura_, y_);
    // A heading row is drawn only when at least one column has a title or a group.
    const bool comCabecalho = std::any_of(colunas_.begin(), colunas_.end(), [](const auto& c) {
        return !c.titulo.isEmpty() || !c.grupo.isEmpty();
    });
    if (comCabecalho) {
        cabecalho();
    }
}

void Quadro::cabecalho() {
    const Fonte fonte = Negrito(fonte_);
    const size_t n = colunas_.size();
    const auto noGrupo = [&](size_t i) { return !colunas_[i].grupo.isEmpty(); };
    // The columns from i to the last of its group.
    const auto fimDoGrupo = [&](size_t i) {
        while (i + 1 < n && colunas_[i + 1].grupo == colunas_[i].grupo) {
            ++i;
        }
        return i;
    };
    const auto larguraGrupo = [&](size_t i) {
        const size_t fim = fimDoGrupo(i);
        // The run's width goes from the left edge of column i to the right edge of the last column
        // in its group.
        return faixas_[fim].x + faixas_[fim].largura - faixas_[i].x;
    };
    // Grouped columns share the tallest group heading height, so all their titles start at the
    // same y.
    double alturaGrupo = 0;
    for (size_t i = 0; i < n; ++i) {
        if (noGrupo(i)) {
            alturaGrupo = std::max(
                alturaGrupo,
                AlturaTexto(colunas_[i].grupo, fonte, larguraGrupo(i) - 2 * Folga) + 2 * margem_);
        }
    }

    double altura = 0;
    for (size_t i = 0; i < n; ++i) {
        // A grouped column's title sits below the group line. Example: alturaGrupo 5 plus a
        // two-line title of 7 mm plus margins of 2 × 0.6 gives a heading 13.2 tall.
        const double topo = noGrupo(i) ? alturaGrupo : 0;
        altura = std::max(
            altura, topo + AlturaTexto(colunas_[i].titulo, fonte, faixas_[i].largura - 2 * Folga) +
                        2 * margem_);
    }
    for (size_t i = 0; i < n; ++i) {
        const Faixa& f = faixas_[i];
        const ColunaQuadro& c = colunas_[i];
        // A run of columns of one group: its shared line once, above the first of them.
        if (noGrupo(i) && (i == 0 || colunas_[i - 1].grupo != c.grupo)) {
            const double largura = larguraGrupo(i);
            banda_.memo(f.x + Folga, y_ + margem_, largura - 2 * Folga, c.grupo, fonte,
                        Alinhamento::Centro);
            banda_.linha(f.x, y_ + alturaGrupo, f.x + largura, y_ + alturaGrupo);
        }
        const double topo = noGrupo(i) ? alturaGrupo : 0;
        // Fixed columns centre their titles, while the caption column's title is left-aligned.
        const Alinhamento alinhamento = c.largura > 0 ? Alinhamento::Centro : Alinhamento::Esquerda;
        banda_.memo(f.x + Folga, y_ + topo + margem_, f.largura - 2 * Folga, c.titulo, fonte,
                    alinhamento);
        // The line at the column's left starts below a group line the column shares.
        const bool dentroDoGrupo = i > 0 && noGrupo(i) && colunas_[i - 1].grupo == c.grupo;
        // A column that continues a group starts its left line below the group line, so the shared
        // group heading is not split.
        const double inicio = y_ + (dentroDoGrupo ? alturaGrupo : 0);
        banda_.linha(f.x, inicio, f.x, y_ + altura);
    }
    // The band's right border; every other column line is a strip's left edge.
    banda_.linha(largura_, y_, largura_, y_ + altura);
    y_ += altura;
    // The rule under the heading; rows then start from the new y_.
    banda_.linha(0, y_, largura_, y_);
}

void Quadro::colunasVerticais(double y, double altura) {
    for (const Faixa& f : faixas_) {
        banda_.linha(f.x, y, f.x, y + altura);
    }
    banda_.linha(largura_, y, largura_, y + altura);
}

void Quadro::linha(const QStringList& textos, EstiloLinha estilo) {
    const Fonte fonte = estilo.negrito ? Negrito(fonte_) : fonte_;
    // A row is at least one line of its font tall. Only caption columns (width 0 or less) wrap and
    // can make it taller, and the indentation narrows their wrap width.
    double altura = AlturaLinha(fonte) / 10.0;
    for (size_t i = 0; i < colunas_.size(); ++i) {
        if (colunas_[i].largura <= 0) {
            // value() gives an empty string for a column past the end of textos.
            const QString texto = textos.value(static_cast<qsizetype>(i));
            altura = std::max(
                altura, AlturaTexto(texto, fonte, faixas_[i].largura - 2 * Folga - estilo.recuo));
        }
    }
    altura += 2 * margem_;
    for (size_t i = 0; i < colunas_.size(); ++i) {
        const Faixa& f = faixas_[i];
        const QString texto = textos.value(static_cast<qsizetype>(i));
        if (colunas_[i].largura <= 0) {
            banda_.memo(f.x + Folga + estilo.recuo, y_ + margem_,
                        f.largura - 2 * Folga - estilo.recuo, texto, fonte,
                        estilo.centralizado ? Alinhamento::Centro : Alinhamento::Esquerda);
        } else if (!texto.isEmpty()) {
            banda_.rotulo(f.x + Folga, y_ + margem_, f.largura - 2 * Folga, texto, fonte,
                          colunas_[i].alinhamento);
        }
    }
    colunasVerticais(y_, altura);
    y_ += altura;
    // With linhasSeparadas every row draws its own rule, so fechaTabela leaves out the bottom rule
    // to avoid drawing it twice.
    if (linhasSeparadas_) {
        banda_.linha(0, y_, largura_, y_);
    }
}

void Quadro::fechaTabela() {
    // Calling it again, or with no table open, does nothing.
    if (!aberta_) {
        return;
    }
    aberta_ = false;
    if (!linhasSeparadas_) {
        banda_.linha(0, y_, largura_, y_);
    }
}

void Quadro::texto(const QString& texto, Fonte fonte, Alinhamento alinhamento, bool emCaixa) {
    fechaTabela();
    // The text block's height is the wrapped text's height plus a margin above and below. The box,
    // when one is asked for, encloses that whole height.
    const double altura = AlturaTexto(texto, fonte, largura_ - 2 * Folga) + 2 * margem_;
    banda_.memo(Folga, y_ + margem_, largura_ - 2 * Folga, texto, fonte, alinhamento);
    if (emCaixa) {
        banda_.retangulo(0, y_, largura_, altura);
    }
    y_ += altura;
}

}  // namespace tavro

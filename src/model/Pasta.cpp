/*
 * Handles the folder's attributes, its loading and unloading, the grid layout, and the hooks
 * through which the item, column and accumulator lists keep the grids in step. Each hook changes a
 * row or column of grade_, and of anterior_ only while that grid is stored (anteriorComoValores_
 * false). It then marks the accumulators out of step. The fixed cells (headings, codes, names) are
 * written by montaGrade, preencheFixasItem and preencheFixasAcumulador. While carrega fills the
 * lists, the per-row fills are skipped and montaGrade writes all of them once at the end.
 */
#include "model/Pasta.h"

#include "base/Excecao.h"
#include "base/Numeros.h"
#include "model/Arvore.h"
#include "model/CargaPasta.h"
#include "model/InfComplementares.h"

#include <algorithm>

namespace tavro {

namespace {

// One indentation step of six blanks: code cells get one step plus one per level, and accumulator
// names in the names column get one.
const QString Recuo = QStringLiteral("      ");

}  // namespace

// Both grids start at 1×1, holding only the heading row and the code column, so they share one
// geometry from the start.
TPasta::TPasta() : TNodo(NodoPasta), itens_(this), colunas_(this), acumuladores_(this) {
    grade_.redimensiona(1, 1);
    anterior_.redimensiona(1, 1);
    grade_.defineTexto(0, 0, QStringLiteral("Código"));
}

TPasta::~TPasta() = default;

// Attributes

void TPasta::defineAno(int ano) {
    if (ano == ano_) {
        return;
    }
    ano_ = ano;
    // montaGrade runs after this, so every code cell is rewritten for the new year.
    itens_.invalidaIndices();  // account numbers have 10 characters in 2005
    montaGrade();
    // infComp_ exists only for kind "I"; rebuilding lays its tables out empty, so the has-values
    // flag must be recomputed.
    if (infComp_) {
        infComp_->constroi(classe_, ano_);  // the labels carry the year
        atualizaTemValores();
    }
}

void TPasta::defineClasse(const QString& classe) {
    if (classe == classe_) {
        return;
    }
    classe_ = classe;
    if (infComp_) {
        infComp_->constroi(classe_, ano_);
        atualizaTemValores();
    }
}

void TPasta::defineCodigoExibicao(const QString& codigo) {
    codigoExibicao_ = codigo;
    atualizaNomeExibicao();
}

void TPasta::defineExibeCodigo(bool exibe) {
    exibeCodigo_ = exibe;
    atualizaNomeExibicao();
}

void TPasta::defineNome(const QString& nome) {
    nome_ = nome;
    atualizaNomeExibicao();
}

void TPasta::defineNomeAbreviado(const QString& nome) {
    nomeAbreviado_ = nome;
    atualizaNomeExibicao();
}

void TPasta::atualizaNomeExibicao() {
    // Example: exibeCodigo_ set, codigoExibicao_ "3.1", nomeAbreviado_ empty, nome_ "Pessoal"
    // gives the caption "3.1 - Pessoal".
    const QString& nome = nomeAbreviado_.isEmpty() ? nome_ : nomeAbreviado_;
    defineRotulo(exibeCodigo_ && !codigoExibicao_.isEmpty()
                     ? codigoExibicao_ + QStringLiteral(" - ") + nome
                     : nome);
}

bool TPasta::ehPlanilha() const {
    return tipoPasta_ == QLatin1String("E") || tipoPasta_ == QLatin1String("C") ||
           tipoPasta_ == QLatin1String("N");
}

void TPasta::defineTipoPasta(const QString& tipo) {
    // Read before the assignment, because ehPlanilha reads tipoPasta_. Only a move out of the
    // spreadsheet kinds unloads: "E" to "I" unloads, "E" to "C" keeps the lists.
    const bool eraPlanilha = ehPlanilha();
    tipoPasta_ = tipo;
    if (eraPlanilha && !ehPlanilha()) {
        descarrega();
    }
    if (tipo == QLatin1String("N")) {
        // The names column is switched on for "N" but is not switched off when the kind later
        // changes.
        defineMostraNomes(true);
    }
    const bool suplementar = tipo == QLatin1String("I");
    // Compared with the presence of infComp_, so setting "I" again keeps the existing tables.
    if (suplementar != static_cast<bool>(infComp_)) {
        infComp_ = suplementar ? std::make_unique<TInfComplementares>(classe_, ano_) : nullptr;
        atualizaTemValores();
    }
    montaGrade();  // kind "N" shows codes unmasked
}

void TPasta::inseridoNaArvore(TArvore& arvore) {
    // The base hook runs first; defineAno then rebuilds the fixed cells only if the tree's year
    // differs.
    TNodo::inseridoNaArvore(arvore);
    defineAno(arvore.ano());
    definePeriodo(arvore.periodo());
}

// Loading

void TPasta::carrega() {
    if (!arvore()) {
        throw Excecao(QStringLiteral("A pasta \"%1\" não pertence a uma árvore.").arg(nome_));
    }
    carrega(arvore()->metadados());
}

void TPasta::carrega(TdtmClassesCDS& metadados) {
    // Reloading needs descarrega first, which clears carregada_.
    if (!ehPlanilha() || carregada_) {
        return;
    }
    // The fixed texts of the rows are written once by montaGrade below, not row by row.
    struct Carga {
        bool& marca;
        explicit Carga(bool& m) : marca(m) { marca = true; }
        ~Carga() { marca = false; }
    } carga(carregando_);
    // This holds only before any item, column or accumulator exists. Dropping anterior_ here means
    // the hooks fired while loading skip it.
    if (grade_.linhas() == 1 && grade_.colunas() == colunasFixas()) {
        // No value cell yet: both grids are alike, and the previous values need no grid of
        // their own until an edit sets them apart.
        anterior_ = GradeTexto();
        anteriorComoValores_ = true;
    }
    const std::vector<QString>& codigos = CarregaListasPasta(*this, metadados);
    carregada_ = true;
    acumuladores_.limpaAlterada();
    // The codes are used only when there is exactly one per item; otherwise montaGrade builds each
    // code cell itself.
    montaGrade(&codigos);
}

void TPasta::descarrega() {
    itens_.esvazia();
    colunas_.esvazia();
    acumuladores_.esvazia();
    inibidas_.esvazia();
    carregada_ = false;
    // Recomputed only after every list is empty.
    atualizaTemValores();
}

// Grid layout

void TPasta::defineMostraNomes(bool mostra) {
    if (mostra == mostraNomes_) {
        return;
    }
    mostraNomes_ = mostra;
    if (colunaPendente_ != -1) {
        // The pending column is a grid index, so it shifts with column 1: pending 3 with names
        // shown becomes 2 when they are hidden.
        colunaPendente_ += mostra ? 1 : -1;
    }
    if (mostra) {
        grade_.insereColuna(1);
        if (!anteriorComoValores_) {
            anterior_.insereColuna(1);
        }
        // Only showing needs a refill, because the new column 1 is empty; hiding just drops it.
        montaGrade();
    } else {
        grade_.removeColuna(1);
        if (!anteriorComoValores_) {
            anterior_.removeColuna(1);
        }
    }
}

void TPasta::montaGrade(const std::vector<QString>* codigos) {
    grade_.defineTexto(0, 0, QStringLiteral("Código"));
    if (mostraNomes_) {
        grade_.defineTexto(1, 0, QStringLiteral("Descrição"));
    }
    for (int i = 0; i < colunas_.quantidade(); ++i) {
        grade_.defineTexto(colunasFixas() + i, 0, colunas_.titulo(i));
    }
    // A count mismatch falls back to building each row's fixed texts.
    if (codigos && codigos->size() == static_cast<size_t>(itens_.quantidade())) {
        for (int i = 0; i < itens_.quantidade(); ++i) {
            grade_.defineTexto(0, i + 1, (*codigos)[static_cast<size_t>(i)]);
            if (mostraNomes_) {
                grade_.defineTexto(1, i + 1, itens_.item(i)->nomeExibido());
            }
        }
    } else {
        for (int i = 0; i < itens_.quantidade(); ++i) {
            preencheFixasItem(i);
        }
    }
    for (int k = 0; k < acumuladores_.quantidade(); ++k) {
        preencheFixasAcumulador(k);
    }
}

QString TPasta::textoCodigoItem(int posicao) const {
    const TItem* item = itens_.item(posicao);
    if (!item) {
        return QString();
    }
    // Built in one allocation.
    const QString codigo = item->codigoMostrado();
    // Level 2 gives 3 steps (18 blanks) before the code. A negative level gives one step, and the
    // code goes through Indenta with that level.
    const int passos = 1 + std::max(item->nivel(), 0);
    QString fixo;
    fixo.reserve(Recuo.size() * passos + codigo.size());
    for (int i = 0; i < passos; ++i) {
        fixo += Recuo;
    }
    fixo += item->nivel() < 0 ? Indenta(codigo, item->nivel()) : codigo;
    return fixo;
}

void TPasta::preencheFixasItem(int posicao) {
    grade_.defineTexto(0, posicao + 1, textoCodigoItem(posicao));
    if (mostraNomes_) {
        grade_.defineTexto(1, posicao + 1, itens_.item(posicao)->nomeExibido());
    }
}

void TPasta::preencheFixasAcumulador(int posicao) {
    const QString& nome = acumuladores_.acumulador(posicao)->nome();
    // Accumulator rows follow the items: with 5 items, accumulator 0 sits on grid row 6.
    const int linha = linhaAcumulador(posicao);
    grade_.defineTexto(0, linha, nome);
    if (mostraNomes_) {
        // The code column holds the name unindented; the names column holds it one step in.
        grade_.defineTexto(1, linha, Recuo + nome);
    }
}

bool TPasta::somenteLeitura(int colunaGrade, int linhaGrade) const {
    if (linhaGrade < 1 || colunaGrade < colunasFixas() || !grade_.contem(colunaGrade, linhaGrade)) {
        return true;
    }
    // Item position is grid row minus one, so accumulator rows and rows whose item has children
    // are read-only.
    return !linhaDeItem(linhaGrade) || itens_.temFilhos(linhaGrade - 1);
}

// Hooks of the lists

void TPasta::itemInserido(int posicao) {
    grade_.insereLinha(posicao + 1);
    if (!anteriorComoValores_) {
        anterior_.insereLinha(posicao + 1);
    }
    // While loading, montaGrade writes these texts once at the end.
    if (!carregando_) {
        preencheFixasItem(posicao);
    }
    acumuladoresEmDia_ = false;
}

void TPasta::itensAnexados(int primeira, int quantidade) {
    grade_.insereLinhas(primeira + 1, quantidade);
    if (!anteriorComoValores_) {
        anterior_.insereLinhas(primeira + 1, quantidade);
    }
    if (!carregando_) {
        for (int i = primeira; i < primeira + quantidade; ++i) {
            preencheFixasItem(i);
        }
    }
    acumuladoresEmDia_ = false;
}

void TPasta::itensEsvaziados() {
    // Item rows are counted from the grid: 10 rows with 3 accumulators gives 6, removed from row
    // 1. The non-zero count covers only item cells, so it drops to 0.
    const int antigos = grade_.linhas() - 1 - acumuladores_.quantidade();
    grade_.removeLinhas(1, antigos);
    if (!anteriorComoValores_) {
        anterior_.removeLinhas(1, antigos);
    }
    celulasNaoZero_ = 0;
    acumuladoresEmDia_ = false;
}

void TPasta::itemAlterado(int posicao) {
    preencheFixasItem(posicao);
}

void TPasta::colunaInserida(int posicao) {
    // Grid column of the new data column: fixed columns plus its position.
    const int gc = colunasFixas() + posicao;
    grade_.insereColuna(gc);
    if (!anteriorComoValores_) {
        anterior_.insereColuna(gc);
    }
    grade_.defineTexto(gc, 0, colunas_.titulo(posicao));
    for (int k = 0; k < acumuladores_.quantidade(); ++k) {
        // Matches acumuladorInserido, so every accumulator cell reads "0" until it is recomputed.
        grade_.defineTexto(gc, linhaAcumulador(k), QStringLiteral("0"));
        if (!anteriorComoValores_) {
            anterior_.defineTexto(gc, linhaAcumulador(k), QStringLiteral("0"));
        }
    }
    // A pending column at or after the insertion point moves one to the right.
    if (colunaPendente_ >= gc) {
        ++colunaPendente_;
    }
    acumuladoresEmDia_ = false;
}

void TPasta::colunasEsvaziadas() {
    // Removes from the last column until only the fixed columns remain.
    while (grade_.colunas() > colunasFixas()) {
        grade_.removeColuna(grade_.colunas() - 1);
        if (!anteriorComoValores_) {
            anterior_.removeColuna(anterior_.colunas() - 1);
        }
    }
    celulasNaoZero_ = 0;
    // No data column is left, so nothing can be pending.
    colunaPendente_ = -1;
    acumuladoresEmDia_ = false;
}

void TPasta::acumuladorInserido(int posicao) {
    const int linha = linhaAcumulador(posicao);
    grade_.insereLinha(linha);
    if (!anteriorComoValores_) {
        anterior_.insereLinha(linha);
    }
    preencheFixasAcumulador(posicao);
    // Before their first recompute accumulator cells read "0".
    for (int c = colunasFixas(); c < grade_.colunas(); ++c) {
        grade_.defineTexto(c, linha, QStringLiteral("0"));
        if (!anteriorComoValores_) {
            anterior_.defineTexto(c, linha, QStringLiteral("0"));
        }
    }
    acumuladoresEmDia_ = false;
}

void TPasta::acumuladoresEsvaziados() {
    // With 4 items and 10 rows, the rows from 5 to 9 (5 rows) are removed.
    const int primeira = itens_.quantidade() + 1;
    grade_.removeLinhas(primeira, grade_.linhas() - primeira);
    if (!anteriorComoValores_) {
        anterior_.removeLinhas(primeira, anterior_.linhas() - primeira);
    }
    acumuladoresEmDia_ = false;
}

void TPasta::acumuladorAlterado(int posicao) {
    // Rewrites only the fixed texts; the accumulator's values are kept.
    preencheFixasAcumulador(posicao);
}

}  // namespace tavro

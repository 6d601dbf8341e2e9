#pragma once
// The calculated values of the declaration: every figure of the catalogue (CatalogoValores.h)
// read by its identifier, computed from the folder tree and the municipality data on first
// read and kept until reinicia().
//
// Evaluation:
// - valor(id) computes the value when it is not computed yet (reading the other values it
//   needs through the engine, so each is computed at most once) and returns the kept result.
//   A value read twice without a reset gives the first result even when a cell changed in
//   between; reinicia() makes every value stale, and the next read sees the folders as they are.
// - Families are computed together and all their members marked computed: the gain and loss of
//   FUNDEF, the three folder-code totals, the two FUNDEF balances, the four control amounts of
//   one class, the two employer-pension amounts, and the subfunction totals of one column
//   class. The two members of a PA/RR or DA/DL pair are computed separately. Reading a value
//   never changes a value already computed.
//
// Exactness: money is read from the cell texts and added as exact decimals (DecimalExato.h);
// `valor` is the double nearest the exact amount. Ratios (percentages × 100, per inhabitant,
// per student) are divided exactly and rounded once; `exato` then holds the ratio cut towards
// zero at the eighth decimal, so cutting it to two decimals, as the reports print, is the cut
// of the true ratio. Every division goes through DivideSeguroExato (0 when the divisor is
// below 0,00001 in absolute value).
//
// Missing metadata (folder, column, row, accumulator, supplementary cell) reads as 0. A cell
// text that is not a number raises EConversao to the reader, the value then stays not computed.
//
// Lifetime: the engine keeps references to the tree and to the source; both must outlive it.
// Set up (Prepara) after a new declaration's tree is built and after a file is opened; reset
// (reinicia) before the budget-execution summary, the FUNDEF demonstrative, the indicator table,
// the letters and every critique run.

#include "calc/CatalogoValores.h"
#include "calc/DecimalExato.h"
#include "calc/FonteCalculo.h"
#include "calc/SelecaoArvore.h"

#include <array>
#include <memory>

namespace tavro {

class TArvore;

class TValorCalculado {
public:
    bool calculado() const { return calculado_; }
    // The amount in reais, or the ratio (percentages already multiplied by 100).
    double valor() const { return valor_; }
    // The exact amount, or the ratio cut towards zero at the eighth decimal.
    const DecimalExato& exato() const { return exato_; }

    void defineMontante(DecimalExato montante) {
        exato_ = montante;
        valor_ = montante.paraDouble();
        calculado_ = true;
    }
    void defineRazao(const Razao& razao) {
        exato_ = razao.truncado;
        valor_ = razao.valor;
        calculado_ = true;
    }
    void invalida() { calculado_ = false; }

private:
    bool calculado_ = false;
    double valor_ = 0.0;
    DecimalExato exato_;
};

class TValoresCalculados {
public:
    // An engine over the tree as it is now, with a copy of the source's municipality data.
    TValoresCalculados(TArvore& arvore, FonteCalculo& fonte);
    TValoresCalculados(const TValoresCalculados&) = delete;
    TValoresCalculados& operator=(const TValoresCalculados&) = delete;

    // Set up: runs the consolidation, then creates the engine.
    static std::unique_ptr<TValoresCalculados> Prepara(TArvore& arvore, FonteCalculo& fonte);

    double valor(IdValor id) { return calculado(id).valor(); }
    const DecimalExato& exato(IdValor id) { return calculado(id).exato(); }
    // The value object, computed first when needed.
    const TValorCalculado& calculado(IdValor id);
    // Whether the value is computed since the last reset (nothing is computed by asking).
    bool jaCalculado(IdValor id) const { return valores_[Indice(id)].calculado(); }

    // Every value becomes stale; nothing is recomputed until read.
    void reinicia();
    // Runs the source's consolidation; false when the user cancelled it.
    bool consolida() { return fonte_.consolida(); }

    TArvore& arvore() const { return selecao_.arvore(); }
    const DadosMunicipioCalculo& dadosMunicipio() const { return municipio_; }
    const SelecaoArvore& selecao() const { return selecao_; }

private:
    void calcula(IdValor id);
    bool calculaReceita(IdValor id, const QString& classe);
    bool calculaDespesa(IdValor id, const QString& classe);
    bool calculaLimites(IdValor id);

    // Families.
    void calculaGanhoPerdaFundef();
    void calculaCodigosPasta();
    void calculaSaldosFundef();
    void calculaControleRestos(const QString& classe, IdValor primeiro);
    void calculaRepassesPatronais();
    void calculaSubfuncoes(const QString& classe);

    // Money read of another value.
    DecimalExato m(IdValor id) { return exato(id); }
    // The member of the pair starting at `primeiro` for the column class (RR and DL second).
    static IdValor membro(IdValor primeiro, const QString& classe);
    // Stores unless already computed (a family member read earlier keeps its result).
    void define(IdValor id, DecimalExato montante);
    void defineRazao(IdValor id, const Razao& razao);

    SelecaoArvore selecao_;
    FonteCalculo& fonte_;
    DadosMunicipioCalculo municipio_;
    std::array<TValorCalculado, QuantidadeValores> valores_{};
};

}  // namespace tavro

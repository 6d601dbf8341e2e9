// The engine's cache, reset and dispatch; the formulas are in ValoresReceita.cpp,
// ValoresDespesa.cpp and ValoresLimites.cpp.

#include "calc/ValoresCalculados.h"

#include <stdexcept>

namespace tavro {

// The municipality data is copied into municipio_ once, here, so the engine keeps the figures it
// had when it was made even if the source's data changes later.
TValoresCalculados::TValoresCalculados(TArvore& arvore, FonteCalculo& fonte)
    : selecao_(arvore, fonte), fonte_(fonte), municipio_(fonte.dadosMunicipio()) {}

std::unique_ptr<TValoresCalculados> TValoresCalculados::Prepara(TArvore& arvore,
                                                                FonteCalculo& fonte) {
    // Consolidation runs before the engine exists so that the first formulas already read
    // consolidated folders; its result (false on a cancel) is not checked, and the engine is
    // created either way.
    fonte.consolida();
    return std::make_unique<TValoresCalculados>(arvore, fonte);
}

const TValorCalculado& TValoresCalculados::calculado(IdValor id) {
    // v refers into valores_, so the check after calcula sees whatever the formula or its family
    // stored for this id.
    const TValorCalculado& v = valores_[Indice(id)];
    if (!v.calculado()) {
        calcula(id);
        // Still not computed after dispatch means that neither revenue, expense nor limits stored
        // this id; the value stays not computed and the read fails.
        if (!v.calculado()) {
            throw std::logic_error("calculated value without a formula: " +
                                   NomeValor(id).toStdString());
        }
    }
    return v;
}

void TValoresCalculados::reinicia() {
    for (TValorCalculado& v : valores_) {
        v.invalida();
    }
}

void TValoresCalculados::calcula(IdValor id) {
    const QString classe = ClasseColunaValor(id);
    // Revenue and expense each return false for ids they do not handle, so dispatch falls through
    // to limits; the limits result is not checked here because calculado() detects a miss.
    if (!calculaReceita(id, classe) && !calculaDespesa(id, classe)) {
        calculaLimites(id);
    }
}

IdValor TValoresCalculados::membro(IdValor primeiro, const QString& classe) {
    // Only RR and DL pick the second member: with primeiro at index k, class "DL" gives k+1 and
    // "DA" (or any other class) gives k.
    const bool segundo = classe == QLatin1String("RR") || classe == QLatin1String("DL");
    return ValorDoIndice(Indice(primeiro) + (segundo ? 1 : 0));
}

void TValoresCalculados::define(IdValor id, DecimalExato montante) {
    TValorCalculado& v = valores_[Indice(id)];
    // A value already computed keeps its result, so recomputing a family never overwrites a member
    // read earlier.
    if (!v.calculado()) {
        v.defineMontante(montante);
    }
}

void TValoresCalculados::defineRazao(IdValor id, const Razao& razao) {
    TValorCalculado& v = valores_[Indice(id)];
    if (!v.calculado()) {
        v.defineRazao(razao);
    }
}

}  // namespace tavro

/*
 * Implements the critique records. Each TCritica keeps a number, a title, a status, a message and
 * related data; reporta overwrites the last three together. The TDadoRelacionado factories fill
 * only the fields their kind uses and leave the rest at their defaults. TListaCriticas owns its
 * critiques through unique_ptr, returns each one's position on append, and answers counts by
 * status and whether any critique is shown. NomeControle turns a control enumerator into its own
 * identifier text.
 */
#include "verification/Critica.h"

#include <algorithm>

namespace tavro {

QString NomeControle(ControleCritica controle) {
    // Each macro use expands to a case that returns the enumerator's identifier. For example,
    // ControleCritica::edtEmailRespRece yields "edtEmailRespRece".
    switch (controle) {
        case ControleCritica::Nenhum:
            break;
#define TAVRO_NOME(c)        \
    case ControleCritica::c: \
        return QStringLiteral(#c);
            TAVRO_NOME(edtNomRespRece)
            TAVRO_NOME(mseFoneRespRece)
            TAVRO_NOME(edtEmailRespRece)
            TAVRO_NOME(edtNomRespDesp)
            TAVRO_NOME(mseFoneRespDesp)
            TAVRO_NOME(edtEmailRespDesp)
            TAVRO_NOME(edtNomeDire)
            TAVRO_NOME(mseCnpjDire)
            TAVRO_NOME(mseFoneDire)
            TAVRO_NOME(edtRecePrevAtua)
            TAVRO_NOME(edtReceReal)
            TAVRO_NOME(edtReceOrca)
            TAVRO_NOME(edtDespDotaAtua)
            TAVRO_NOME(edtDespEmpe)
            TAVRO_NOME(edtDespLiqu)
            TAVRO_NOME(edtDespPaga)
            TAVRO_NOME(edtDespOrca)
            TAVRO_NOME(edtNumRecbAnoAnterior)
            TAVRO_NOME(bitEditaIndi1)
            TAVRO_NOME(bitEditaIndi2)
            TAVRO_NOME(rdgResponsabilidade)
            TAVRO_NOME(memJustificativa)
            TAVRO_NOME(edtNomRespJustificativa)
            TAVRO_NOME(mseCpfRespJustificativa)
            TAVRO_NOME(mseFoneRespJustificativa)
            TAVRO_NOME(edtCargoRespJustificativa)
            TAVRO_NOME(ngrDespConsolSubfun)
#undef TAVRO_NOME
    }
    // Reached for Nenhum and for any value without a case; the result is an empty string.
    return {};
}

TDadoRelacionado TDadoRelacionado::Nodo(const TNodo* nodo) {
    TDadoRelacionado d;
    d.nodo = nodo;
    d.tipo = drNodo;
    return d;
}

TDadoRelacionado TDadoRelacionado::Controle(const TNodo* nodo, ControleCritica controle) {
    TDadoRelacionado d;
    d.nodo = nodo;
    d.tipo = drControle;
    d.controle = controle;
    return d;
}

TDadoRelacionado TDadoRelacionado::CelulaPasta(const TNodo* pasta, const QString& codigoItem,
                                               const QString& codigoColuna) {
    TDadoRelacionado d;
    d.nodo = pasta;
    d.tipo = drCelulaPasta;
    d.codigoItem = codigoItem;
    d.codigoColuna = codigoColuna;
    return d;
}

TDadoRelacionado TDadoRelacionado::CelulaGrade(const TNodo* nodo, ControleCritica grade, int coluna,
                                               int linha) {
    TDadoRelacionado d;
    d.nodo = nodo;
    d.tipo = drCelulaGrade;
    d.controle = grade;
    d.coluna = coluna;
    d.linha = linha;
    return d;
}

TCritica::TCritica(int numero, QString titulo) : numero_(numero), titulo_(std::move(titulo)) {}

// A later report replaces an earlier one entirely; messages do not accumulate.
void TCritica::reporta(StatusCritica status, const QString& mensagem,
                       const TDadoRelacionado& dado) {
    status_ = status;
    mensagem_ = mensagem;
    dado_ = dado;
}

QString TCritica::tituloCompleto() const {
    // For example, number 12 with title "Receita" gives "12 - Receita".
    return QString::number(numero_) + QStringLiteral(" - ") + titulo_;
}

int TListaCriticas::adiciona(std::unique_ptr<TCritica> critica) {
    // A null critique is not stored. The list stays unchanged and -1 tells the caller so.
    if (!critica) {
        return -1;
    }
    criticas_.push_back(std::move(critica));
    // This is the new critique's index: the third successful append returns 2.
    return quantidade() - 1;
}

TCritica* TListaCriticas::critica(int indice) const {
    // Any index outside 0 to quantidade()-1, negative ones included, yields null instead of
    // failing.
    return indice >= 0 && indice < quantidade() ? criticas_[static_cast<size_t>(indice)].get()
                                                : nullptr;
}

int TListaCriticas::contaStatus(StatusCritica status) const {
    // Every critique is compared, inhibited ones included. The count is narrowed to int to match
    // quantidade().
    return static_cast<int>(std::count_if(
        criticas_.begin(), criticas_.end(),
        [status](const std::unique_ptr<TCritica>& c) { return c->status() == status; }));
}

bool TListaCriticas::temMostradas() const {
    // Stops at the first critique shown. An empty list gives false.
    return std::any_of(criticas_.begin(), criticas_.end(),
                       [](const std::unique_ptr<TCritica>& c) { return c->mostrada(); });
}

}  // namespace tavro

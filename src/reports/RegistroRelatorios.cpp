/*
 * Keeps the report definitions that static RegistraRelatorio objects add, and finds them by name
 * or by menu action. The deque sits in a function-local static, which is built on first use, so
 * registrations from other files' static initialisers work in any order. A deque keeps the address
 * of each element when more are appended, so the pointers handed out stay valid.
 */
#include "reports/RegistroRelatorios.h"

#include <algorithm>
#include <deque>

namespace tavro {

namespace {

// Filled by the static registrations before main; read-only afterwards.
std::deque<DefinicaoRelatorio>& Registro() {
    static std::deque<DefinicaoRelatorio> registro;
    return registro;
}

}  // namespace

RegistraRelatorio::RegistraRelatorio(DefinicaoRelatorio definicao) {
    Registro().push_back(std::move(definicao));
}

std::vector<const DefinicaoRelatorio*> RelatoriosRegistrados() {
    std::vector<const DefinicaoRelatorio*> lista;
    for (const DefinicaoRelatorio& d : Registro()) {
        lista.push_back(&d);
    }
    // Sorts a list of pointers, leaving the registry in insertion order. QString's < compares
    // UTF-16 code units, so the order is case-sensitive.
    std::sort(
        lista.begin(), lista.end(),
        [](const DefinicaoRelatorio* a, const DefinicaoRelatorio* b) { return a->nome < b->nome; });
    return lista;
}

const DefinicaoRelatorio* ProcuraRelatorio(const QString& nome) {
    // A linear search; if two definitions share a name, the first one registered wins.
    for (const DefinicaoRelatorio& d : Registro()) {
        if (d.nome == nome) {
            return &d;
        }
    }
    return nullptr;
}

const DefinicaoRelatorio* RelatorioDaAcao(const QString& acaoMenu) {
    // An empty action never matches, so definitions registered with no menu action are never
    // returned here.
    if (acaoMenu.isEmpty()) {
        return nullptr;
    }
    for (const DefinicaoRelatorio& d : Registro()) {
        if (d.acaoMenu == acaoMenu) {
            return &d;
        }
    }
    return nullptr;
}

}  // namespace tavro

/*
 * Turns an exception that reached the event loop into one log line and, unless a box from here is
 * already open, one error box. Each helper rethrows the exception_ptr and lets the order of its
 * catch clauses pick the case.
 */
#include "base/ExcecaoNaoTratada.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "base/Servico.h"

#include <new>

namespace tavro {

namespace {

// True while the error box is open, so a second failure that arrives meanwhile is only logged.
bool mostrando = false;

QString Suporte() {
    return QStringLiteral(
               "Se o problema persistir, entre em contato com a equipe de suporte do "
               "Tavro por meio da seção Fale Conosco na página do Tavro em ") +
           Servico().sitio + QLatin1Char('.');
}

// Our own exceptions already carry a message written for the user; anything else comes from a
// library and is named only in the log and after a plain Portuguese sentence.
QString TextoParaUsuario(std::exception_ptr excecao) {
    try {
        // Rethrowing is the only way to reach the type behind an exception_ptr; Excecao is tried
        // before the catch-all.
        std::rethrow_exception(excecao);
    } catch (const Excecao& e) {
        return e.mensagem() + QStringLiteral("\r\n\r\n") + Suporte();
    } catch (const std::bad_alloc&) {
        return QStringLiteral(
                   "Não há memória suficiente para concluir a operação, que foi "
                   "interrompida. Feche outros programas e tente novamente.\r\n\r\n") +
               Suporte();
    } catch (...) {
        return QStringLiteral(
                   "Ocorreu um erro inesperado e a operação foi interrompida. "
                   "Salve a declaração e reinicie o programa.\r\n\r\n") +
               Suporte();
    }
}

QString LinhaDeLog(std::exception_ptr excecao) {
    const QString prefixo = QStringLiteral("Erro não tratado. ");
    try {
        std::rethrow_exception(excecao);
    } catch (const std::exception& e) {
        // NomeClasseDe gives "Exception" for foreign types, so std::runtime_error("x") logs "Erro
        // não tratado. Exception: x".
        return prefixo + NomeClasseDe(e) + QStringLiteral(": ") + MensagemDe(e);
    } catch (...) {
        return prefixo + QStringLiteral("exceção de tipo desconhecido");
    }
}

bool EhAbort(std::exception_ptr excecao) {
    try {
        std::rethrow_exception(excecao);
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

void InformaExcecaoNaoTratada(std::exception_ptr excecao) {
    // A null pointer and EAbort stop here without even a log line.
    if (!excecao || EhAbort(excecao)) {
        return;
    }
    try {
        // Logged before the check for an open box, so a failure that is not shown still leaves its
        // line.
        GravaLog(LinhaDeLog(excecao));
        if (mostrando) {
            return;
        }
        mostrando = true;
        // Clears the flag on every way out, including when showing the box raises into the catch
        // below.
        struct Fim {
            ~Fim() { mostrando = false; }
        } fim;
        Interacao().erro(TextoParaUsuario(excecao));
    } catch (...) {
        // Nothing more can be done without risking the program itself.
    }
}

}  // namespace tavro

/*
 * Builds the updater's command line and runs the update action: unsaved changes are refused, the
 * user is asked to confirm closing, and the updater is started through the caller's starter.
 */
#include "shell/principal/Atualizador.h"

#include "base/InteracaoUsuario.h"

namespace tavro {

ComandoAtualizador Atualizador(const QString& pastaPrograma, int ano, int periodo) {
    // Example: folder "/p/" gives program "/p/AtualizaTavro" with arguments "/p/", "M", the year
    // and the period as decimal text.
    return {pastaPrograma + QStringLiteral("AtualizaTavro"),
            {pastaPrograma, QStringLiteral("M"), QString::number(ano), QString::number(periodo)}};
}

bool ExecutaAtualizacao(const Declaracao& declaracao, const QString& pastaPrograma,
                        const IniciaPrograma& inicia) {
    // This is checked before asking, so the user is never offered a close that would lose changes.
    if (declaracao.dadosAlterados()) {
        Interacao().aviso(
            QStringLiteral("Salve as alterações no arquivo antes de fazer a atualização."));
        return false;
    }
    if (Interacao().pergunta(QStringLiteral("Para atualizar o TAVRO é necessário fechar o "
                                            "sistema. Deseja continuar?"),
                             Botoes::SimNao, Icone::Aviso, Resposta::Sim) != Resposta::Sim) {
        return false;
    }
    const ComandoAtualizador c = Atualizador(pastaPrograma, declaracao.ano(), declaracao.periodo());
    // A missing starter is treated like a failed start.
    if (!inicia || !inicia(c.programa, c.argumentos)) {
        Interacao().erro(
            QStringLiteral("Não foi possível encontrar o programa para atualizar o TAVRO. Para "
                           "corrigir o problema, reinstale o sistema."));
        return false;
    }
    // True only once the updater has started; the caller then closes the window.
    return true;
}

}  // namespace tavro

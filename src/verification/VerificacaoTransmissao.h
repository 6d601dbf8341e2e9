#pragma once
// The verification that gates a transmission, and what the transmission writes into the
// declaration file for the service: the verification result and the receipt e-mail element.
//
// The file keeps, inside its first element under the root ("Configuracao"), the elements
// "Total_Aviso" (the warnings), "Total_Erros" (the errors) and "Criticas_Inibidas" (one child
// "Critica<n>" per inhibited number, n from 0, in the order of the inhibited list, a number
// listed twice written twice), each replacing an earlier one of the same name and appended at
// the end. The file is replaced atomically: a failed write leaves it as it was.

#include <QString>
#include <QStringList>

#include <functional>

namespace tavro {

class Verificacao;

// Shows a run's findings to the user (the critiques window, in the program).
using MostraCriticas = std::function<void(Verificacao&)>;

// Runs the verification; true means the transmission may go on:
// - a cancelled run: false;
// - errors: the findings are shown, false;
// - warnings: asks "Existem avisos de verificação. Deseja transmitir assim mesmo?"; unless the
//   answer is Yes, the findings are shown, false;
// - otherwise the result is written into the declaration's current file and true is returned;
//   a file that cannot be written is reported (error box) and gives false.
// Exceptions of the run reach the caller.
bool VerificaParaTransmissao(Verificacao& verificacao, const MostraCriticas& mostraCriticas);

// Writes the three elements into the declaration file `arquivo`. Raises Excecao with a
// Portuguese message when the file cannot be read, is not a declaration, or cannot be written.
void GravaResultadoVerificacao(const QString& arquivo, int totalAvisos, int totalPendencias,
                               const QStringList& criticasInibidas);

// Sets the text of the element "Email_Recibo" directly under "Configuracao" (created at its end
// when missing; the one inside "SistemaOperacional" is another) and writes the file back as
// GravaResultadoVerificacao does. Raises the same way.
void GravaEmailReciboArquivo(const QString& arquivo, const QString& email);

inline const QString PerguntaAvisosTransmissao =
    QStringLiteral("Existem avisos de verificação. Deseja transmitir assim mesmo?");

}  // namespace tavro

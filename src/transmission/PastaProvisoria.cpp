/*
 * Creates a fresh folder under the program's temporary folder, then locks it and registers it for
 * cleanup. The destructor undoes these steps in reverse order.
 */
#include "transmission/PastaProvisoria.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "base/Limpeza.h"

#include <QDir>
#include <QLockFile>

namespace tavro {

PastaProvisoria::PastaProvisoria() {
    const QString base = DiretorioTemporario();
    // `tentado` names the folder in the error message. With no program temporary folder, no
    // creation is tried and the system temporary path is reported.
    QString tentado = base.isEmpty() ? QDir::tempPath() : base;
    if (!base.isEmpty()) {
        caminho_ = CriaDiretorioTemporarioEm(base, &tentado);
    }
    if (caminho_.isEmpty()) {
        throw Excecao(QStringLiteral("Não foi possível criar o diretório %1.").arg(tentado));
    }
    trava_ = TravaPasta(caminho_);
    RegistraParaLimpeza(caminho_);
}

PastaProvisoria::~PastaProvisoria() {
    RetiraDaLimpeza(caminho_);
    trava_.reset();
    ApagaDiretorio(caminho_);
}

}  // namespace tavro

// The inhibited-critiques package: the table the service puts in it, packed as the service
// packs it, through the user's import ("Importar arquivo de críticas inibidas": the checks, the
// copy into the metadata folder) and the reading of the declaration's municipality's numbers.
// The input is the table rather than the encrypted package, so that mutations reach the table's
// reader instead of stopping at the cipher (encrypted files and zip packages have targets of
// their own).

#include "ApoioFuzz.h"
#include "DeclaracaoFuzz.h"

#include "base/Excecao.h"
#include "transmission/Pacote.h"
#include "verification/CriticasInibidas.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    fuzz::Inicializa();
    static const std::unique_ptr<Declaracao> declaracao = fuzz::DeclaracaoFuzz(520110, 0, false);
    const Ambiente& ambiente = fuzz::AmbienteFuzz();
    const QString tabela = fuzz::GravaRascunho(
        QStringLiteral("ME_Criticas_Inibidas.xml"),
        QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho)));
    const QString pacote = fuzz::PastaRascunho() + NomePacoteCriticasInibidas;
    try {
        EmpacotaArquivos(pacote, {tabela});
    } catch (const Excecao&) {
        __builtin_trap();  // the packing is ours, not the input's
    }
    fuzz::DefineArquivoEscolhido(pacote);
    const bool importou = ImportaCriticasInibidas(*declaracao, ambiente);
    fuzz::DefineArquivoEscolhido(QString());
    if (importou) {
        // What was imported is read again as a start reads it.
        try {
            CarregaCriticasInibidas(*declaracao, ambiente);
        } catch (const Excecao&) {
            __builtin_trap();  // accepted by the import, refused at the next start
        }
        QFile::remove(ambiente.pastaMetadados + NomePacoteCriticasInibidas);
    }
    declaracao->defineCriticasInibidas({});
    return 0;
}

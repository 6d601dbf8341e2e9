#pragma once
// The deployment values of the service: its addresses and the names quoted in messages,
// letters and receipts. They live in one place, the section [Servico] of the program folder's
// "tavro.ini", so a new deployment changes a file, not the program; every key missing from the
// file (or the file itself) takes its built-in default.
//
// The program and tavro-cli read the same file (its name does not follow the executable's).

#include <QString>

namespace tavro {

struct ConfiguracaoServico {
    QString sitio;           // Sitio: shown in messages and link labels ("www.tavro.gov.br")
    QString emailSuporte;    // EmailSuporte
    QString emailRemetente;  // EmailRemetente: the receipts' sender
    QString sitioBanco;      // SitioBanco: statements of federal transfers
    QString endereco;        // Endereco: the upload endpoint
    QString ministerio;      // Ministerio: signature lines of the letters
    QString orgao;           // Orgao: signature lines of the letters

    // The address a link to the site opens: "https://" + sitio + "/" (a value that already
    // names its scheme is kept as it is).
    QString enderecoSitio() const;
};

// The built-in values, used for every key the file does not set.
ConfiguracaoServico ServicoPadrao();
// Reads the section [Servico] of `arquivoIni`; a missing file gives the defaults.
ConfiguracaoServico LeConfiguracaoServico(const QString& arquivoIni);
// The program folder's "tavro.ini", read on the first call and kept for the run.
const ConfiguracaoServico& Servico();
// The settings file shared by the program and tavro-cli: program folder + "tavro.ini".
QString ArquivoIniPrograma();

}  // namespace tavro

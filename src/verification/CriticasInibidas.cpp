/*
 * Reads and imports the package of critiques switched off per municipality. Desempacota decrypts
 * the package into a zip in the work folder and extracts it into a subfolder. It then renames the
 * first extracted file to a fixed xml path. PastaExtracao deletes the subfolder on every exit.
 * LeCriticasInibidas binds a Tabela to that xml and collects NUM_CRIT for the matching year,
 * period, state and municipality. ImportaCriticasInibidas first checks a chosen file through
 * ValidaPacote, in its own extraction folder. Only then does it copy the file over the metadata
 * package and reload. The xml is removed after each read or check, whether it succeeded or threw.
 */
#include "verification/CriticasInibidas.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "declaration/Declaracao.h"
#include "model/Tabela.h"
#include "transmission/Criptografia.h"
#include "transmission/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tavro {

namespace {

const QString NomeBase = QStringLiteral("ME_Criticas_Inibidas");
// Order matters: the values passed to seleciona are given in this same order, year, period, state,
// municipality.
const QStringList CamposFiltro = {QStringLiteral("NUM_ANO"), QStringLiteral("NUM_PERI"),
                                  QStringLiteral("COD_UF"), QStringLiteral("COD_MUNI")};

// Removes the package's extraction folder however the read ends.
struct PastaExtracao {
    QString caminho;
    // Also runs when Desempacota or the table read throws, so the extracted files never outlive
    // the call.
    ~PastaExtracao() { ApagaDiretorio(caminho); }
};

// Decrypts `pacote` into the work folder and extracts it into `extracao`; the first extracted
// file becomes the work folder's table file, whose path is returned ("" when nothing was
// extracted). `decifrado` receives Decripta's result ("" on success).
QString Desempacota(const QString& pacote, const QString& pastaTrabalho, const QString& extracao,
                    QString* decifrado = nullptr) {
    const QString zip = pastaTrabalho + NomeBase + QStringLiteral(".zip");
    // Removing any earlier zip first means extraction can only see what this Decripta call wrote.
    QFile::remove(zip);
    // Extraction is attempted whatever Decripta reports. Only ValidaPacote rejects on a non-empty
    // result; the read path ignores it.
    const QString resultado = Decripta(pacote, zip);
    if (decifrado != nullptr) {
        *decifrado = resultado;
    }
    QStringList extraidos;
    ExtraiArquivos(zip, extracao, &extraidos, LimitePacoteMetadados);
    if (extraidos.isEmpty()) {
        return {};
    }
    const QString xml = pastaTrabalho + NomeBase + QStringLiteral(".xml");
    // QFile::rename does not overwrite an existing file, so a leftover xml from an earlier read or
    // check is removed first.
    QFile::remove(xml);
    // Only the first extracted file is kept; any others stay in the extraction folder until
    // PastaExtracao deletes it.
    if (!QFile::rename(extraidos.first(), xml)) {
        throw Excecao(QStringLiteral("Não foi possível ler o arquivo de críticas inibidas."));
    }
    return xml;
}

}  // namespace

QStringList LeCriticasInibidas(const QString& pacote, const QString& pastaTrabalho, Tabela& tabela,
                               int ano, int periodo, int uf, int municipio) {
    if (!QFileInfo::exists(pacote)) {
        // With no package, nothing is decrypted or extracted and no numbers are inhibited.
        return {};
    }
    PastaExtracao extracao{pastaTrabalho + NomeBase + QStringLiteral("/")};
    const QString xml = Desempacota(pacote, pastaTrabalho, extracao.caminho);
    if (xml.isEmpty()) {
        return {};
    }
    QStringList numeros;
    try {
        // Bound anew: an earlier import may have left another file's rows in memory.
        tabela.vincula(QString());
        tabela.vincula(xml);
        tabela.abre();
        // The field index is looked up once and reused for every selected row.
        const int campo = tabela.campo(u"NUM_CRIT");
        // Each matching row adds its number as decimal text, so a number listed twice appears
        // twice.
        for (int linha : tabela.seleciona(CamposFiltro, {ano, periodo, uf, municipio})) {
            numeros << QString::number(tabela.inteiro(linha, campo));
        }
    } catch (...) {
        ApagaArquivo(xml, false);
        throw;
    }
    ApagaArquivo(xml, false);
    return numeros;
}

void CarregaCriticasInibidas(Declaracao& declaracao, const Ambiente& ambiente) {
    // If the read below throws, the declaration is left with this empty list rather than an
    // earlier package's numbers.
    declaracao.defineCriticasInibidas({});
    const DadosGerais& g = declaracao.gerais();
    declaracao.defineCriticasInibidas(
        LeCriticasInibidas(ambiente.pastaMetadados + NomePacoteCriticasInibidas,
                           ambiente.pastaTrabalho, declaracao.metadados().geral.cdsCritInibida,
                           declaracao.ano(), declaracao.periodo(), g.codigoUF, g.codigoMunicipio));
}

namespace {

// Refuses a package the program could not read later: one that does not decrypt, holds no file,
// or whose first file is not the inhibited-critiques table.
void ValidaPacote(const QString& pacote, const QString& pastaTrabalho) {
    // A folder distinct from the read's, so a check does not extract into the folder a read uses.
    PastaExtracao extracao{pastaTrabalho + NomeBase + QStringLiteral("_verificacao/")};
    QString decifrado;
    const QString xml = Desempacota(pacote, pastaTrabalho, extracao.caminho, &decifrado);
    if (!decifrado.isEmpty() || xml.isEmpty()) {
        // Extraction can yield an xml even when Decripta reported a problem, so it is removed
        // before refusing.
        if (!xml.isEmpty()) {
            ApagaArquivo(xml, false);
        }
        throw Excecao(QStringLiteral("O arquivo não é um arquivo de críticas inibidas do TAVRO."));
    }
    // A local table, so checking does not rebind the declaration's metadata table.
    Tabela tabela(NomeBase);
    try {
        tabela.vincula(xml);
        tabela.abre();
        for (const QString& campo : CamposFiltro + QStringList{QStringLiteral("NUM_CRIT")}) {
            // Looked up only for the check. An Excecao from a missing field, or from binding or
            // opening, becomes the generic refusal below.
            tabela.campo(campo);
        }
    } catch (const Excecao&) {
        ApagaArquivo(xml, false);
        throw Excecao(QStringLiteral("O arquivo não é um arquivo de críticas inibidas do TAVRO."));
    }
    ApagaArquivo(xml, false);
}

void CopiaPacote(const QString& origem, const QString& destino) {
    // canonicalFilePath is empty for a file that does not exist, so a first import with no package
    // in the metadata folder never matches.
    if (QFileInfo(origem).canonicalFilePath() == QFileInfo(destino).canonicalFilePath()) {
        return;  // already the metadata folder's package
    }
    const QByteArray bytes = LeArquivoInteiro(origem);
    QDir().mkpath(QFileInfo(destino).absolutePath());
    // QSaveFile writes to a temporary file. The destination is replaced only when commit succeeds,
    // so a failed write leaves the earlier package intact.
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(bytes) != bytes.size() ||
        !saida.commit()) {
        throw Excecao(saida.errorString());
    }
}

}  // namespace

bool ImportaCriticasInibidas(Declaracao& declaracao, const Ambiente& ambiente) {
    const QString origem = Interacao().escolheArquivoAbrir(TituloImportaCriticasInibidas, QString(),
                                                           FiltroCriticasInibidas);
    // An empty path means the user cancelled: no message, and false.
    if (origem.isEmpty()) {
        return false;
    }
    try {
        // Validation comes first, so a rejected file never reaches the metadata folder.
        ValidaPacote(origem, ambiente.pastaTrabalho);
        CopiaPacote(origem, ambiente.pastaMetadados + NomePacoteCriticasInibidas);
    } catch (const std::exception& e) {
        Interacao().erro(
            QStringLiteral("Não foi possível importar o arquivo de críticas inibidas \"%1\".\r\n%2")
                .arg(QDir::toNativeSeparators(origem), MensagemDe(e)));
        return false;
    }
    // The filter needs the state and municipality codes, so the numbers are loaded only once a
    // municipality has been chosen.
    if (declaracao.gerais().municipioEscolhido()) {
        CarregaCriticasInibidas(declaracao, ambiente);
    }
    Interacao().informacao(MensagemCriticasInibidasImportadas);
    return true;
}

}  // namespace tavro

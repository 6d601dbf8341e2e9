#include "base/Ambiente.h"
#include "base/Log.h"
#include "declaration/Declaracao.h"
#include "declaration/Municipios.h"
#include "shell/inicio/CarregaMetadados.h"
#include "shell/inicio/PacotesMetadados.h"
#include "transmission/Criptografia.h"
#include "transmission/Pacote.h"
#include "transmission/Zip.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"
#include "support/ZipTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <latch>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace tavro;
using teste::PastaTeste;

namespace {

// A program folder with its own copy of the repository's metadata source, packed as the build
// packs it, and a work folder; the log goes to the program folder.
struct Instalacao {
    PastaTeste pasta;
    QString fonte = pasta.caminho(QStringLiteral("fonte/"));
    Ambiente amb;
    QString logAnterior = ArquivoLog();

    Instalacao() {
        for (QDirIterator it(QStringLiteral(TAVRO_FONTE_METADADOS), {QStringLiteral("*.tsv")},
                             QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString origem = it.next();
            const QString relativo =
                QDir(QStringLiteral(TAVRO_FONTE_METADADOS)).relativeFilePath(origem);
            QDir().mkpath(QFileInfo(fonte + relativo).absolutePath());
            QFile::copy(origem, fonte + relativo);
        }
        amb.pastaPrograma = pasta.caminho(QStringLiteral("programa/"));
        amb.pastaMetadados = amb.pastaPrograma + QStringLiteral("Metadados_Mun_2006/");
        amb.pastaTrabalho = pasta.caminho(QStringLiteral("TMP1/"));
        QDir().mkpath(amb.pastaMetadados);
        QDir().mkpath(amb.pastaTrabalho);
        DefineArquivoLog(pasta.caminho(QStringLiteral("log.csv")));
    }
    ~Instalacao() { DefineArquivoLog(logAnterior); }

    void empacota() { EmpacotaMetadados(fonte, amb.pastaMetadados); }
    void troca(const QString& tabela, const QByteArray& conteudo) {
        pasta.escreve(QStringLiteral("fonte/") + tabela, conteudo);
    }
    QString log() const {
        return QString::fromLatin1(PastaTeste::Le(pasta.caminho(QStringLiteral("log.csv"))));
    }

    EParadaInicio parada() {
        Metadados m;
        try {
            CarregaMetadados(amb, m);
        } catch (const EParadaInicio& p) {
            return p;
        }
        ADD_FAILURE() << "esperava uma parada";
        return EParadaInicio(QString(), QString());
    }
};

const QString TextoFaltaArquivos = QStringLiteral(
    "Não foi possível iniciar o sistema porque não foram encontrados um ou mais arquivos "
    "essenciais para o seu "
    "funcionamento. Experimente reinstalar o sistema para corrigir este problema.");

}  // namespace

TEST(CargaMetadados, LeAnoPeriodoETabelasDosPacotes) {
    Instalacao inst;
    inst.empacota();
    Metadados m;
    CarregaMetadados(inst.amb, m);
    EXPECT_EQ(m.ano, 2006);
    EXPECT_EQ(m.periodo, 6);
    EXPECT_EQ(m.tipoPeriodo, QStringLiteral("A"));
    EXPECT_EQ(m.descricaoPeriodo, QStringLiteral("Anual"));
    EXPECT_TRUE(m.ultimoPeriodoAno);
    EXPECT_TRUE(m.geral.cdsUF.aberta());
    m.classes.cdsPasta.abre();
    EXPECT_GT(m.classes.cdsPasta.dados().linhas(), 0);
    // The municipality tables wait, packed, until one of them is needed, and then only the
    // tables needed come out.
    const QDir trabalho(inst.amb.pastaTrabalho);
    EXPECT_TRUE(
        trabalho.entryList({QStringLiteral("*.zip")}).contains(QStringLiteral("Municipios.zip")));
    EXPECT_FALSE(QFileInfo::exists(inst.amb.pastaTrabalho + QStringLiteral("Dados_Municipio.xml")));
    Tabela& goias = m.geral.municipios(QStringLiteral("GO"));
    goias.abre();
    EXPECT_GT(goias.dados().linhas(), 0);
    m.geral.cdsDadosMuni.abre();
    m.geral.cdsMatricNivel.abre();
    EXPECT_GT(m.geral.cdsDadosMuni.dados().linhas(), 0);
    for (const char* fora : {"MunicipioSP.xml", "Repasses_BRIX.xml"}) {
        EXPECT_FALSE(QFileInfo::exists(inst.amb.pastaTrabalho + QLatin1String(fora))) << fora;
    }
    // Once every table of a package is out, its zip is not left behind in the work folder.
    const QStringList zipsAntes = trabalho.entryList({QStringLiteral("*.zip")});
    for (int linha : m.geral.cdsUF.linhas()) {
        m.geral.municipios(m.geral.cdsUF.texto(linha, u"SIG_UF")).abre();
    }
    EXPECT_TRUE(
        trabalho.entryList({QStringLiteral("*.zip")}).contains(QStringLiteral("Municipios.zip")));
    m.geral.cdsRepasseBrix.abre();
    QStringList zipsDepois = zipsAntes;
    zipsDepois.removeOne(QStringLiteral("Municipios.zip"));
    EXPECT_EQ(trabalho.entryList({QStringLiteral("*.zip")}), zipsDepois);
    EXPECT_FALSE(inst.log().contains(QStringLiteral("FALHOU")));
}

TEST(CargaMetadados, SemPacotesParaNaPrimeiraTabelaQueFalta) {
    Instalacao inst;
    const EParadaInicio p = inst.parada();
    EXPECT_EQ(p.mensagem(), TextoFaltaArquivos);
    EXPECT_EQ(p.linhaLog(), QStringLiteral("FALHOU! ") + TextoFaltaArquivos);
    const QString log = inst.log();
    EXPECT_TRUE(
        log.contains(QStringLiteral(";Arquivo requerido inexistente: \"%1ME_Acum_Formula.xml\"\r\n")
                         .arg(inst.amb.pastaTrabalho)));
    EXPECT_EQ(log.count(QStringLiteral("Arquivo requerido inexistente")), 1);
}

TEST(CargaMetadados, PacoteComOutraChaveEIgnoradoEAFaltaERelatada) {
    Instalacao inst;
    inst.empacota();
    // Overwrite one package with bytes that do not carry the key check.
    QFile f(inst.amb.pastaMetadados + QStringLiteral("Estrutura.cml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64, 'x'));
    f.close();
    EXPECT_EQ(inst.parada().mensagem(), TextoFaltaArquivos);
    EXPECT_TRUE(inst.log().contains(QStringLiteral("ME_Acum_Formula.xml")));
}

TEST(CargaMetadados, MetadadosDeOutroAno) {
    Instalacao inst;
    inst.troca(QStringLiteral("Parametros/Periodo.tsv"),
               "NUM_PERI:integer\tNUM_ANO:integer\tTIP_PERI:string:1\tDES_PERI:string:30\tIDN_ULTI_"
               "PERI_ANO:string:1\n"
               "6\t2007\tA\tAnual\tS\n");
    inst.empacota();
    const QString texto = QStringLiteral(
        "Você está utilizando metadados de 2007 no TAVRO 2006. Tente reinstalar o sistema para "
        "resolver este problema. "
        "Caso isso não funcione entre em contato com o suporte");
    const EParadaInicio p = inst.parada();
    EXPECT_EQ(p.mensagem(), texto);
    EXPECT_EQ(p.linhaLog(), QStringLiteral("FALHOU! ") + texto);
}

TEST(CargaMetadados, UltimoPacoteExtraidoVenceEMatriculaOpcional) {
    Instalacao inst;
    QFile::remove(inst.fonte + QStringLiteral("Municipios/Matricula_Nivel.tsv"));
    // "Zeta" comes after "Parametros": its UF table replaces the other one.
    inst.troca(QStringLiteral("Zeta/UF.tsv"),
               "SIG_UF:string:2\tNOM_UF:string:20\tCOD_UF:integer\nXX\tOutro\t99\n");
    inst.empacota();
    Metadados m;
    CarregaMetadados(inst.amb, m);
    ASSERT_EQ(m.geral.cdsUF.dados().linhas(), 1);
    EXPECT_EQ(m.geral.cdsUF.texto(0, u"SIG_UF"), QStringLiteral("XX"));
    m.geral.cdsDadosMuni.abre();
    EXPECT_FALSE(QFileInfo::exists(inst.amb.pastaTrabalho + QStringLiteral("Matricula_Nivel.xml")));
}

TEST(CargaMetadados, UltimoPacoteVenceQualquerQueSejaAOrdemDeExtracao) {
    // "Zeta" replaces a municipality table; it is extracted first, and the municipality package
    // extracted after it must not bring the replaced table back.
    Instalacao inst;
    inst.troca(QStringLiteral("Zeta/Dados_Municipio.tsv"),
               "COD_UF:integer\tCOD_MUNI:integer\tNUM_POPU:bcd:12:0\n52\t520870\t7\n");
    inst.empacota();
    Metadados m;
    CarregaMetadados(inst.amb, m);
    m.geral.cdsDadosMuni.abre();
    m.geral.municipios(QStringLiteral("GO")).abre();
    EXPECT_GT(m.geral.municipios(QStringLiteral("GO")).dados().linhas(), 0);
    Tabela relida(QStringLiteral("Dados_Municipio"));
    relida.vincula(m.geral.cdsDadosMuni.caminho());
    relida.abre();
    ASSERT_EQ(relida.dados().linhas(), 1);
    EXPECT_EQ(relida.decimal(0, u"NUM_POPU"), 7.0);
    // Zeta's one table is out: its zip went.
    EXPECT_FALSE(QFileInfo::exists(inst.amb.pastaTrabalho + QStringLiteral("Zeta.zip")));
}

TEST(CargaMetadados, PacoteDeCriticasInibidasDanificadoNaoImpedeOInicio) {
    Instalacao inst;
    inst.empacota();
    // Encrypted, but no zip inside: any other package like it stops the start.
    const QString lixo = inst.pasta.escreve(QStringLiteral("lixo.bin"), QByteArray(300, 'z'));
    CriptografaArquivo(lixo, inst.amb.pastaMetadados + QStringLiteral("ME_Criticas_Inibidas.cml"));
    Metadados m;
    EXPECT_NO_THROW(CarregaMetadados(inst.amb, m));
    EXPECT_EQ(m.ano, 2006);
}

TEST(PacotesMetadados, PacoteAntigoSemFonteERemovido) {
    Instalacao inst;
    inst.pasta.escreve(QStringLiteral("programa/Metadados_Mun_2006/Velho.cml"), "x");
    // The user's inhibited critiques are not the packer's: they stay.
    inst.pasta.escreve(QStringLiteral("programa/Metadados_Mun_2006/ME_Criticas_Inibidas.cml"),
                       "inibidas");
    inst.empacota();
    const QStringList pacotes =
        QDir(inst.amb.pastaMetadados).entryList({QStringLiteral("*.cml")}, QDir::Files, QDir::Name);
    EXPECT_EQ(
        pacotes,
        (QStringList{QStringLiteral("Estrutura.cml"), QStringLiteral("ME_Criticas_Inibidas.cml"),
                     QStringLiteral("Municipios.cml"), QStringLiteral("Parametros.cml")}));
    // Each package holds the tables of its folder under bare names.
    const QString pasta = inst.pasta.caminho(QStringLiteral("aberto/"));
    QStringList lista;
    DesempacotaArquivos(inst.amb.pastaMetadados + QStringLiteral("Parametros.cml"), pasta, &lista);
    EXPECT_EQ(lista.size(), 3);
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("UF.xml")));
}

// Replaces package `nome` with one whose first table has a damaged deflated stream (its
// checksum fails when inflated); the other tables are there, so only extracting shows it.
QString DanificaPacote(Instalacao& inst, const QString& nome, const QStringList& tabelas) {
    QStringList arquivos;
    for (const QString& tabela : tabelas) {
        const QByteArray conteudo =
            arquivos.isEmpty() ? QByteArray(20000, 'x') + QByteArray(20000, 'y') : QByteArray("x");
        arquivos << inst.pasta.escreve(QStringLiteral("t/") + tabela, conteudo);
    }
    const QString zip = inst.pasta.caminho(QStringLiteral("t/pacote.zip"));
    CompactaArquivos(zip, arquivos);
    QByteArray bytes = PastaTeste::Le(zip);
    const qsizetype dados = teste::InicioDadosPrimeiraEntrada(bytes);
    bytes[dados + 8] = static_cast<char>(bytes[dados + 8] ^ 0x55);
    inst.pasta.escreve(QStringLiteral("t/pacote.zip"), bytes);
    const QString pacote = inst.amb.pastaMetadados + nome;
    CriptografaArquivo(zip, pacote);
    return pacote;
}

QString InicioTextoDanificado(const QString& pacote) {
    return QStringLiteral("O pacote de metadados \"") + pacote +
           QStringLiteral(
               "\" está danificado e não pôde ser lido. "
               "Experimente reinstalar o sistema");
}

TEST(CargaMetadados, PacoteDanificadoENomeadoNaParada) {
    // The stop used to say only "Erro: 7. CRC error", without the package.
    Instalacao inst;
    inst.empacota();
    const QString pacote = DanificaPacote(
        inst, QStringLiteral("Estrutura.cml"),
        {QStringLiteral("ME_Item.xml"), QStringLiteral("ME_Acum_Formula.xml"),
         QStringLiteral("ME_Indicador.xml"), QStringLiteral("ME_Pasta_Acumulador.xml"),
         QStringLiteral("ME_Pasta_CelInib.xml"), QStringLiteral("ME_Pasta_Coluna.xml"),
         QStringLiteral("ME_Pasta.xml"), QStringLiteral("ME_Pasta_Item.xml")});
    const EParadaInicio p = inst.parada();
    EXPECT_TRUE(p.mensagem().startsWith(InicioTextoDanificado(pacote)))
        << p.mensagem().toStdString();
    EXPECT_EQ(p.linhaLog(), QStringLiteral("FALHOU! ") + p.mensagem());
}

TEST(CargaMetadados, PacoteDeMunicipiosDanificadoEDitoQuandoPrecisoSemParar) {
    // Start-up never inflates the municipality tables: their damage shows when a state is
    // chosen, in a box that names the package, and the choice is refused.
    Instalacao inst;
    inst.empacota();
    const QString pacote = DanificaPacote(
        inst, QStringLiteral("Municipios.cml"),
        {QStringLiteral("MunicipioGO.xml"), QStringLiteral("Dados_Municipio.xml"),
         QStringLiteral("Repasses_BRIX.xml"), QStringLiteral("Matricula_Nivel.xml")});
    Metadados m;
    CarregaMetadados(inst.amb, m);
    EXPECT_EQ(m.ano, 2006);
    Declaracao d(m);
    {
        teste::InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Erro, InicioTextoDanificado(pacote));
        EXPECT_FALSE(CarregaMunicipios(d, 52));
    }
    EXPECT_FALSE(m.geral.municipios(QStringLiteral("GO")).aberta());
    // Every later need of the damaged table fails the same way, never with a half-extracted
    // table; the package's other tables still come out, each on its own.
    {
        teste::InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Erro, InicioTextoDanificado(pacote));
        EXPECT_FALSE(CarregaMunicipios(d, 52));
    }
    EXPECT_FALSE(QFileInfo::exists(inst.amb.pastaTrabalho + QStringLiteral("MunicipioGO.xml")));
    EXPECT_NO_THROW(m.geral.cdsMatricNivel.preparaArquivo());
    EXPECT_EQ(teste::PastaTeste::Le(inst.amb.pastaTrabalho + QStringLiteral("Matricula_Nivel.xml")),
              QByteArray("x"));
}

TEST(CargaMetadados, PacotePedidoPorVariasLinhasAoMesmoTempo) {
    // An open reads the municipality's reference figures on a second thread while the first
    // reads the state's municipalities: two tables of one package are needed at the same moment,
    // and a table may be needed by two threads at once. Each must find its table whole; a
    // damaged entry fails every thread that needs it, and no other.
    for (const bool danificado : {false, true}) {
        SCOPED_TRACE(danificado ? "danificado" : "inteiro");
        Instalacao inst;
        inst.empacota();
        const QString pacote =
            danificado
                ? DanificaPacote(
                      inst, QStringLiteral("Municipios.cml"),
                      {QStringLiteral("MunicipioGO.xml"), QStringLiteral("Dados_Municipio.xml"),
                       QStringLiteral("Repasses_BRIX.xml"), QStringLiteral("Matricula_Nivel.xml")})
                : QString();
        Metadados m;
        CarregaMetadados(inst.amb, m);
        Tabela& goias = m.geral.municipios(QStringLiteral("GO"));
        const std::vector<const Tabela*> tabelas = {&goias, &goias, &m.geral.cdsDadosMuni};
        std::vector<QString> falhas(tabelas.size());
        std::latch juntos(static_cast<std::ptrdiff_t>(tabelas.size()));
        std::vector<std::thread> linhas;
        for (size_t i = 0; i < tabelas.size(); ++i) {
            linhas.emplace_back([&, i] {
                juntos.arrive_and_wait();
                try {
                    tabelas[i]->preparaArquivo();
                } catch (const Excecao& e) {
                    falhas[i] = e.mensagem();
                }
            });
        }
        for (std::thread& t : linhas) {
            t.join();
        }
        EXPECT_EQ(falhas[2], QString());
        if (danificado) {
            for (size_t i : {0, 1}) {
                EXPECT_TRUE(falhas[i].startsWith(InicioTextoDanificado(pacote)))
                    << falhas[i].toStdString();
            }
            EXPECT_FALSE(QFileInfo::exists(goias.caminho()));
            EXPECT_EQ(teste::PastaTeste::Le(m.geral.cdsDadosMuni.caminho()), QByteArray("x"));
        } else {
            EXPECT_EQ(falhas[0], QString());
            EXPECT_EQ(falhas[1], QString());
            goias.abre();
            m.geral.cdsDadosMuni.abre();
            EXPECT_GT(goias.dados().linhas(), 0);
            EXPECT_GT(m.geral.cdsDadosMuni.dados().linhas(), 0);
        }
    }
}

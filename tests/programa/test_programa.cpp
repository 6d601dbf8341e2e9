// The two executables run as a user or a script would run them.

#include "base/Plataforma.h"

#include "support/PastaTeste.h"
#include "support/Processo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

using tavro::teste::PastaTeste;

namespace {

using Resultado = tavro::teste::ResultadoProcesso;

// Runs a program to its end. By default it gets the test's own environment, which is how the CLI
// help and version run without an installation.
Resultado Executa(const QString& programa, const QStringList& args,
                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    return tavro::teste::ExecutaProcesso(programa, args, env);
}

// The environment of a program installed in `home` and run unattended.
QProcessEnvironment AmbientePrograma(const PastaTeste& home, const QString& tmpdir) {
    // Starts from the system environment so PATH and the rest stay available. TAVRO_HOME points
    // the program at `home` and TMPDIR chooses where its work folders go. The offscreen platform
    // lets the GUI run without a display. TAVRO_AUTOMATICO lets it run through without waiting:
    // removing it makes the program wait on its opening screen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRO_HOME"), home.caminho());
    env.insert(QStringLiteral("TMPDIR"), tmpdir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TAVRO_AUTOMATICO"), QStringLiteral("1"));
    return env;
}

// A program folder with the build's packed metadata, as an installation has it.
void InstalaMetadados(const PastaTeste& home) {
    // TAVRO_PASTA_METADADOS is a path fixed by the build.
    home.instalaMetadados(QStringLiteral(TAVRO_PASTA_METADADOS));
}

// tavro-cli run on a program folder with the packed metadata, and a generated declaration.
struct LinhaDeComandoInstalada {
    // Each instance owns its own home and tmp folders, so the tests do not share files.
    PastaTeste home;
    PastaTeste tmp;
    // Unlike AmbientePrograma, there is no offscreen platform and no TAVRO_AUTOMATICO. The capture
    // test adds the platform itself before running the GUI.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString cli = QStringLiteral(TAVRO_CLI_BIN);

    // The metadata is installed before any run. Without it the program refuses to start, as
    // ParaSemMetadados shows.
    LinhaDeComandoInstalada() {
        InstalaMetadados(home);
        env.insert(QStringLiteral("TAVRO_HOME"), home.caminho());
        env.insert(QStringLiteral("TMPDIR"), tmp.caminho());
    }
    Resultado executa(const QStringList& args) const { return Executa(cli, args, env); }
    // A filled declaration of Goiânia written to `saida`, with `instituicoes` institutions when
    // given (the generator's own number otherwise).
    Resultado exemplo(const QString& saida, int instituicoes = -1) const {
        // Municipality 520870 is the one the other tests check as Goiânia-GO. The output path is
        // appended last, after any options.
        QStringList args{QStringLiteral("exemplo"), QStringLiteral("--municipio"),
                         QStringLiteral("520870"), QStringLiteral("--preencher")};
        // The default -1 omits --instituicoes, so the generator picks the count.
        if (instituicoes >= 0) {
            args << QStringLiteral("--instituicoes") << QString::number(instituicoes);
        }
        return executa(args << saida);
    }
};

// Work folders are subfolders named TMP* under tmp/tavro or tmp/tavro-cli. Only directories are
// listed, so an empty list means none was left behind.
QStringList PastasTMP(const QString& base) {
    return QDir(base).entryList({QStringLiteral("TMP*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(Programa, IniciaETerminaComLogESemPastaDeTrabalho) {
    PastaTeste home;
    PastaTeste tmp;
    InstalaMetadados(home);
    const QProcessEnvironment env = AmbientePrograma(home, tmp.caminho());

    // Under TAVRO_AUTOMATICO the GUI starts and ends with code 0 on its own.
    const Resultado r = Executa(QStringLiteral(TAVRO_BIN), {QStringLiteral("DEBUG")}, env);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();

    // The log is read as Latin-1 with CRLF line ends. A clean run writes exactly two lines: the
    // start line with the version, and the normal end.
    const QString log =
        QString::fromLatin1(PastaTeste::Le(home.caminho(QStringLiteral("log/tavro_log.csv"))));
    const QStringList linhas = log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2) << log.toStdString();
    EXPECT_TRUE(linhas[0].endsWith(
        QStringLiteral(";tavro ") + tavro::VersaoPrograma(true) +
        QStringLiteral(
            ";-------------------------- Início da execução do TAVRO -------------------------")));
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral(
        ";-------------------------- Execução terminada normalmente ----------------------")));
    // Starting creates Arquivos_2006 in the home folder.
    EXPECT_TRUE(QDir(home.caminho(QStringLiteral("Arquivos_2006"))).exists());
    EXPECT_TRUE(PastasTMP(tmp.caminho(QStringLiteral("tavro"))).isEmpty());
}

TEST(Programa, ParaQuandoNaoPodeCriarAPastaDeTrabalho) {
    PastaTeste home;
    PastaTeste tmp;
    // TMPDIR is a regular file here, so no work folder can be made under it. The run ends with
    // code 1, an error on stderr and a FALHOU line, and without the normal end line. No metadata
    // is installed, yet this error is the one reported.
    const QProcessEnvironment env =
        AmbientePrograma(home, tmp.escreve(QStringLiteral("arquivo"), "x"));

    const Resultado r = Executa(QStringLiteral(TAVRO_BIN), {}, env);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Não foi possível criar o diretório")))
        << r.erros.toStdString();
    const QString log =
        QString::fromLatin1(PastaTeste::Le(home.caminho(QStringLiteral("log/tavro_log.csv"))));
    EXPECT_TRUE(log.contains(QStringLiteral(";FALHOU! Não foi possível criar o diretório")));
    EXPECT_FALSE(log.contains(QStringLiteral("Execução terminada normalmente")));
}

TEST(LinhaDeComando, AjudaVersaoECodigosDeSaida) {
    // No installation is needed for --version and --help.
    const QString cli = QStringLiteral(TAVRO_CLI_BIN);
    Resultado r = Executa(cli, {QStringLiteral("--version")});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.saida,
              QStringLiteral("tavro-cli ") + tavro::VersaoPrograma(true) + QLatin1Char('\n'));

    r = Executa(cli, {QStringLiteral("--help")});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_TRUE(r.saida.startsWith(QStringLiteral("Uso: tavro-cli")));
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Códigos de saída")));
    // Readable in a terminal: no line runs far past 80 columns, whatever the synopses' lengths.
    for (const QString& linha : r.saida.split(QLatin1Char('\n'))) {
        // 110 leaves some slack over 80 columns while still catching unwrapped synopses.
        EXPECT_LE(linha.size(), 110) << linha.toStdString();
    }

    // No command and an unknown command both exit with 1, the usage-error code.
    r = Executa(cli, {});
    EXPECT_EQ(r.codigo, 1);
    r = Executa(cli, {QStringLiteral("nao-existe")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Comando desconhecido: nao-existe")));
}

TEST(Programa, ParaSemMetadados) {
    PastaTeste home;
    PastaTeste tmp;
    const QProcessEnvironment env = AmbientePrograma(home, tmp.caminho());

    // Without InstalaMetadados the start fails. The log names the missing file,
    // ME_Acum_Formula.xml, in quotes.
    const Resultado r = Executa(QStringLiteral(TAVRO_BIN), {}, env);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(
        QStringLiteral("Não foi possível iniciar o sistema porque não foram encontrados")))
        << r.erros.toStdString();
    const QString log =
        QString::fromLatin1(PastaTeste::Le(home.caminho(QStringLiteral("log/tavro_log.csv"))));
    EXPECT_TRUE(log.contains(QStringLiteral("ME_Acum_Formula.xml\"")));
    EXPECT_TRUE(log.contains(QStringLiteral(";FALHOU! Não foi possível iniciar o sistema")));
    // The work folder of the failed start is gone too.
    EXPECT_TRUE(PastasTMP(tmp.caminho(QStringLiteral("tavro"))).isEmpty());
}

TEST(LinhaDeComando, ExemploEConversao) {
    const LinhaDeComandoInstalada instalada;
    const PastaTeste& home = instalada.home;
    const PastaTeste& tmp = instalada.tmp;
    const QProcessEnvironment& env = instalada.env;
    const QString& cli = instalada.cli;
    const QString exemplo = home.caminho(QStringLiteral("exemplo.xml"));
    Resultado r = instalada.exemplo(exemplo);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    const QByteArray original = PastaTeste::Le(exemplo);
    EXPECT_TRUE(original.contains("<Cod_Muni>520870</Cod_Muni>"));
    EXPECT_TRUE(original.contains("<Coluna>"));

    // Converting writes the same declaration back.
    const QString convertido = home.caminho(QStringLiteral("convertido.xml"));
    r = Executa(cli, {QStringLiteral("converter"), exemplo, convertido}, env);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    // <Data> elements are removed from both texts before comparing, so only the rest must match.
    const QRegularExpression data(QStringLiteral("<Data>[^<]*</Data>"));
    EXPECT_EQ(QString::fromUtf8(PastaTeste::Le(convertido)).remove(data),
              QString::fromUtf8(original).remove(data));

    // The calculated values: every catalogue value, then the 42 places of the indicator table.
    r = Executa(cli, {QStringLiteral("valores"), exemplo}, env);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    const QStringList linhas = r.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(linhas.size(), 42);
    EXPECT_TRUE(linhas.first().contains(QLatin1Char('=')));
    EXPECT_TRUE(linhas.last().startsWith(QStringLiteral("Indicador[42] ")));
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^Indicador\\["))).size(), 42);
    EXPECT_FALSE(r.saida.contains(QLatin1Char(',')));  // "." whatever the locale

    // A file of another period is refused with exit code 2; a wrong option is a usage error.
    QByteArray outro = original;
    // Changing the period from 6 to 1 makes the file one of 2006/1. An in-place conversion refuses
    // it with code 2, unlike the code 1 for a bad option below.
    outro.replace("<Num_Peri>6</Num_Peri>", "<Num_Peri>1</Num_Peri>");
    r = Executa(
        cli, {QStringLiteral("converter"), home.escreve(QStringLiteral("outro.xml"), outro)}, env);
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("2006/1"))) << r.erros.toStdString();
    r = Executa(
        cli,
        {QStringLiteral("exemplo"), QStringLiteral("--municipio"), QStringLiteral("x"), exemplo},
        env);
    EXPECT_EQ(r.codigo, 1);
    // The session's work folder is gone.
    EXPECT_TRUE(PastasTMP(tmp.caminho(QStringLiteral("tavro-cli"))).isEmpty());
}

TEST(Programa, CliImprimeOsRelatoriosDaDeclaracaoComOsValoresDaImplantacao) {
    const LinhaDeComandoInstalada instalada;
    const PastaTeste& home = instalada.home;
    // [Servico] in tavro.ini supplies the ministry, agency and site. The ministry name is written
    // as UTF-8 bytes.
    home.escreve(QStringLiteral("tavro.ini"),
                 "[Servico]\nMinisterio=Minist\xc3\xa9rio de Teste\n"
                 "Orgao=Secretaria de Teste - SETE\nSitio=www.exemplo.gov.br\n");
    const QProcessEnvironment& env = instalada.env;
    const QString& cli = instalada.cli;
    const QString exemplo = home.caminho(QStringLiteral("exemplo.xml"));
    Resultado r = instalada.exemplo(exemplo);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();

    // `--lista` prints each report name at the start of a line, followed by spaces and a
    // description.
    r = Executa(cli, {QStringLiteral("relatorio"), QStringLiteral("--lista")}, env);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    for (const char* nome :
         {"indicadores", "carta-prefeito", "carta-secretario", "carta-conselho-educacao",
          "carta-conselho-fundef", "demonstrativo-educacao", "quadro-resumo", "complementares"}) {
        EXPECT_TRUE(r.saida.contains(QRegularExpression(
            QStringLiteral("(^|\n)") + QString::fromLatin1(nome) + QStringLiteral(" +\\S"))))
            << nome;
    }

    // The letter signs with the ministry and agency of tavro.ini and quotes its site; the
    // summary table is landscape.
    const QString carta = home.caminho(QStringLiteral("carta.pdf"));
    r = Executa(cli,
                {QStringLiteral("relatorio"), QStringLiteral("carta-conselho-fundef"), exemplo,
                 QStringLiteral("--pdf"), carta},
                env);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    // pdftotext with "-" writes the PDF's text to standard output.
    r = Executa(QStringLiteral("pdftotext"), {carta, QStringLiteral("-")});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    for (const char* texto :
         {"Senhor(a) Presidente do Conselho de Acompanhamento e Controle Social do FUNDEF,",
          "No sítio www.exemplo.gov.br, V. Sa. pode", "Atenciosamente,", "Ministério de Teste",
          "Secretaria de Teste - SETE", "SISTEMA TAVRO - TAVRO"}) {
        EXPECT_TRUE(r.saida.contains(QString::fromUtf8(texto))) << texto;
    }
    const QString quadro = home.caminho(QStringLiteral("quadro.pdf"));
    r = Executa(cli,
                {QStringLiteral("relatorio"), QStringLiteral("quadro-resumo"), exemplo,
                 QStringLiteral("--pdf"), quadro},
                env);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    r = Executa(QStringLiteral("pdfinfo"), {quadro});
    // 842 x 595 points is A4 in landscape orientation.
    EXPECT_TRUE(r.saida.contains(QRegularExpression(QStringLiteral("Page size: +842 x 595 pts"))))
        << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QRegularExpression(
        QStringLiteral("Title: +Quadro Resumo da Despesa Liquidada Segundo Subfunções/Natureza"))));
}

TEST(LinhaDeComando, ConversaoNoLugarGuardaOOriginalEAvisaDoQueMudou) {
    const LinhaDeComandoInstalada instalada;
    const PastaTeste& home = instalada.home;
    const QString arquivo = home.caminho(QStringLiteral("M520870.xml"));
    ASSERT_EQ(instalada.exemplo(arquivo).codigo, 0);
    // The version tag exactly as the current program writes it.
    const QByteArray versaoAtual =
        QByteArray("<VersaoTavro>") + tavro::VersaoPrograma(false).toUtf8() + "</VersaoTavro>";
    QByteArray antigo = PastaTeste::Le(arquivo);
    // Makes the file look as if written by 1.0.5. Converting in place then keeps a byte-for-byte
    // copy named with a -versao-1.0.5 suffix.
    antigo.replace(versaoAtual, "<VersaoTavro>1.0.5</VersaoTavro>");
    // An amount with a third decimal: rounded, and the user told on standard error.
    ASSERT_TRUE(antigo.contains("<Receita_Orcada>0,00</Receita_Orcada>"));
    // 10,125 has a third decimal, so it is rounded and counted in the message on standard error.
    antigo.replace("<Receita_Orcada>0,00</Receita_Orcada>",
                   "<Receita_Orcada>10,125</Receita_Orcada>");
    home.escreve(QStringLiteral("M520870.xml"), antigo);

    Resultado r = instalada.executa({QStringLiteral("converter"), arquivo});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    const QString copia = home.caminho(QStringLiteral("M520870-versao-1.0.5.xml"));
    EXPECT_EQ(PastaTeste::Le(copia), antigo);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("foi guardado em \"") + copia))
        << r.erros.toStdString();
    EXPECT_TRUE(
        r.erros.contains(QStringLiteral("1 valor com mais de duas casas decimais foi "
                                        "arredondado")))
        << r.erros.toStdString();
    // The rewritten file carries the current version tag.
    EXPECT_TRUE(PastaTeste::Le(arquivo).contains(versaoAtual));

    // A file of a newer major version is refused and left as it is.
    QByteArray novo = antigo;
    // A newer major version, 9.0.0, is refused with code 2, and the file's bytes stay as they
    // were.
    novo.replace("<VersaoTavro>1.0.5</VersaoTavro>", "<VersaoTavro>9.0.0</VersaoTavro>");
    home.escreve(QStringLiteral("M520870.xml"), novo);
    r = instalada.executa({QStringLiteral("converter"), arquivo});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(
        r.erros.contains(QStringLiteral("Este arquivo foi gravado por uma versão mais "
                                        "nova do TAVRO (9.0.0). Atualize o programa "
                                        "para abri-lo.")))
        << r.erros.toStdString();
    EXPECT_EQ(PastaTeste::Le(arquivo), novo);
}

// The file operations of the command line: CSV out and back, a refused CSV, incorporation, the
// other system's revenue file, and their exit codes. A refused file leaves the declaration as it
// was.
TEST(LinhaDeComando, ExportaImportaIncorporaEImportaReceita) {
    const LinhaDeComandoInstalada instalada;
    const PastaTeste& home = instalada.home;
    auto semData = [](const QByteArray& xml) {
        return QString::fromUtf8(xml).remove(
            QRegularExpression(QStringLiteral("<Data>[^<]*</Data>")));
    };
    const QString arquivo = home.caminho(QStringLiteral("M520870.xml"));
    // Two institutions, so the indirect parts have data to export and incorporate.
    ASSERT_EQ(instalada.exemplo(arquivo, 2).codigo, 0);
    // What the program itself writes back after opening it.
    const QString base = home.caminho(QStringLiteral("base.xml"));
    // `base` is the file as the program itself writes it after opening it. The CSV round trip is
    // compared with this rather than with the generator's output.
    ASSERT_EQ(instalada.executa({QStringLiteral("converter"), arquivo, base}).codigo, 0);

    const QString csv = home.caminho(QStringLiteral("M520870.csv"));
    Resultado r = instalada.executa({QStringLiteral("exportar-csv"), arquivo, csv});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    const QByteArray texto = PastaTeste::Le(csv);
    EXPECT_TRUE(texto.startsWith("I;")) << texto.left(200).toStdString();
    EXPECT_TRUE(texto.contains("\r\nT;Dados Gerais \\ Administra\xE7\xE3o Direta \\ Receitas\r\n"));

    r = instalada.executa({QStringLiteral("importar-csv"), arquivo, csv});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(semData(PastaTeste::Le(arquivo)), semData(PastaTeste::Le(base)));

    const QByteArray antes = PastaTeste::Le(arquivo);
    const QString ruim = home.escreve(QStringLiteral("ruim.csv"), "T;x\r\nV;1;1;9.99;x;1\r\n");
    r = instalada.executa({QStringLiteral("importar-csv"), arquivo, ruim});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("linha 2: a conta 9.99 não existe")))
        << r.erros.toStdString();
    EXPECT_EQ(PastaTeste::Le(arquivo), antes);

    // Everything of the file into an empty declaration holding its first institution: the same
    // spreadsheets, the second institution created.
    const QString vazia = home.caminho(QStringLiteral("vazia/M520870.xml"));
    // The target is generated in its own folder with one institution and without --preencher.
    QDir().mkpath(home.caminho(QStringLiteral("vazia")));
    ASSERT_EQ(instalada
                  .executa({QStringLiteral("exemplo"), QStringLiteral("--municipio"),
                            QStringLiteral("520870"), QStringLiteral("--instituicoes"),
                            QStringLiteral("1"), vazia})
                  .codigo,
              0);
    // After incorporating all seven parts, the target exports the same CSV bytes as the source, so
    // the second institution was created too.
    r = instalada.executa(
        {QStringLiteral("incorporar"), vazia, arquivo, QStringLiteral("--partes"),
         QStringLiteral("receita-direta,despesa-direta,despesa-indireta,"
                        "receita-indireta,complementares,demonstrativo,limites")});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    const QString csvVazia = home.caminho(QStringLiteral("vazia.csv"));
    ASSERT_EQ(instalada.executa({QStringLiteral("exportar-csv"), vazia, csvVazia}).codigo, 0);
    EXPECT_EQ(PastaTeste::Le(csvVazia), texto);

    const QByteArray incorporado = PastaTeste::Le(vazia);
    r = instalada.executa({QStringLiteral("incorporar"), vazia, arquivo, QStringLiteral("--partes"),
                           QStringLiteral("receita,limites")});
    // "receita" is not one of the part names used above, and the call exits with code 1.
    EXPECT_EQ(r.codigo, 1);
    QByteArray outroMunicipio = PastaTeste::Le(arquivo);
    // The same file under municipality 520110 is refused with code 2, naming Goiás, and the target
    // stays unchanged.
    outroMunicipio.replace("<Municipio>520870</Municipio>", "<Municipio>520110</Municipio>");
    r = instalada.executa({QStringLiteral("incorporar"), vazia,
                           home.escreve(QStringLiteral("outro.xml"), outroMunicipio)});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("pois o arquivo pertence ao município Goiás/")))
        << r.erros.toStdString();
    EXPECT_EQ(PastaTeste::Le(vazia), incorporado);

    // The other system's revenue: IRRF under its other code, into the direct revenue folder.
    const QByteArray ops = QByteArrayLiteral(
        "<?xml version=\"1.0\"?><VESKA><Configuracao><ANO_BASE>2006</ANO_BASE>"
        "<PERIODO>6</PERIODO></Configuracao><DadosGerais><CO_UF>52</CO_UF>"
        "<CO_MUNICIPIO>520870</CO_MUNICIPIO></DadosGerais><ListaPastas><Pasta>"
        "<CO_PASTA>3</CO_PASTA><GRUPO>0</GRUPO><ITEM><CO_ITEM>1</CO_ITEM>"
        "<CO_ITEM_EXIBICAO>1112043100</CO_ITEM_EXIBICAO><COLUNA><CO_TIPO>2</CO_TIPO>"
        "<NU_VALOR>4321</NU_VALOR></COLUNA></ITEM></Pasta></ListaPastas></VESKA>");
    // The revenue file declares year 2006, period 6 and municipality 520870, with one item valued
    // 4321.
    r = instalada.executa({QStringLiteral("importar-ops"), arquivo,
                           home.escreve(QStringLiteral("M520870.ops"), ops)});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    ASSERT_EQ(instalada.executa({QStringLiteral("exportar-csv"), arquivo, csv}).codigo, 0);
    const QString linhas = QString::fromLatin1(PastaTeste::Le(csv));
    // The item appears in the exported CSV as a V;1;1 line for account 4.11.12.04.00.00 with
    // 4321.00, allowing either decimal separator.
    EXPECT_TRUE(linhas.contains(QRegularExpression(
        QStringLiteral("\r\nV;1;1;4\\.11\\.12\\.04\\.00\\.00;[^;]*;[^;]*;4321[.,]00;"))))
        << linhas.left(2000).toStdString();
    QByteArray outroOps = ops;
    // The same revenue file for another municipality is refused with code 2, and the declaration's
    // bytes stay as they were.
    outroOps.replace("<CO_MUNICIPIO>520870", "<CO_MUNICIPIO>520110");
    const QByteArray depois = PastaTeste::Le(arquivo);
    r = instalada.executa({QStringLiteral("importar-ops"), arquivo,
                           home.escreve(QStringLiteral("outro.ops"), outroOps)});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("não contém dados de Goiânia-GO")))
        << r.erros.toStdString();
    EXPECT_EQ(PastaTeste::Le(arquivo), depois);
}

TEST(Programa, RoteiroDeCapturaTiraAsFigurasETermina) {
    LinhaDeComandoInstalada instalada;
    const QString declaracao = instalada.home.caminho(QStringLiteral("Arquivos_2006/M520870.xml"));
    ASSERT_EQ(instalada.exemplo(declaracao).codigo, 0);
    QProcessEnvironment env = instalada.env;
    // The GUI needs the offscreen platform, which the CLI environment lacks. TAVRO_ABRE opens the
    // generated declaration at start.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TAVRO_ABRE"), declaracao);
    const QString janela = instalada.tmp.caminho(QStringLiteral("janela.png"));
    const QString sobre = instalada.tmp.caminho(QStringLiteral("sobre.png"));
    const QString busca = instalada.tmp.caminho(QStringLiteral("busca.png"));
    // A node by its caption, a dialog opened by an action and by a button, each closed by a
    // click on its button, and a picture of each.
    env.insert(QStringLiteral("TAVRO_CAPTURA_ROTEIRO"),
               QStringLiteral("nodo Receitas; foto %1\n"
                              "acao actSobre; foto %2; clique OK\n"
                              "clique btnProcura; foto %3; clique Cancelar")
                   .arg(janela, sobre, busca));
    const Resultado r = Executa(QStringLiteral(TAVRO_BIN), {}, env);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    const QImage imagemJanela(janela);
    const QImage imagemSobre(sobre);
    const QImage imagemBusca(busca);
    ASSERT_FALSE(imagemJanela.isNull());
    ASSERT_FALSE(imagemSobre.isNull());
    ASSERT_FALSE(imagemBusca.isNull());
    // Each dialog picture is narrower than the window picture, so it shows the dialog alone.
    EXPECT_LT(imagemSobre.width(), imagemJanela.width());
    EXPECT_LT(imagemBusca.width(), imagemJanela.width());

    // A step the script does not know stops the program before it shows anything; a step that
    // finds nothing to work on ends the run with a failure.
    env.insert(QStringLiteral("TAVRO_CAPTURA_ROTEIRO"), QStringLiteral("nodo 1; voa alto"));
    // An unknown step, "voa alto", ends the run with code 1 and is named on stderr.
    const Resultado desconhecido = Executa(QStringLiteral(TAVRO_BIN), {}, env);
    EXPECT_EQ(desconhecido.codigo, 1);
    EXPECT_TRUE(desconhecido.erros.contains(QStringLiteral("voa alto")))
        << desconhecido.erros.toStdString();
    env.insert(QStringLiteral("TAVRO_CAPTURA_ROTEIRO"), QStringLiteral("clique NaoExiste"));
    // A click on a button that is not found ends the run with code 1, naming the button.
    const Resultado semBotao = Executa(QStringLiteral(TAVRO_BIN), {}, env);
    EXPECT_EQ(semBotao.codigo, 1);
    EXPECT_TRUE(semBotao.erros.contains(QStringLiteral("NaoExiste")))
        << semBotao.erros.toStdString();
}

TEST(Programa, PastaDeTrabalhoSaiComSinalEAAbandonadaEApagadaNoInicio) {
    PastaTeste home;
    PastaTeste tmp;
    InstalaMetadados(home);
    QProcessEnvironment env = AmbientePrograma(home, tmp.caminho());
    // Without TAVRO_AUTOMATICO the program stays up, which leaves time to signal it.
    env.remove(QStringLiteral("TAVRO_AUTOMATICO"));  // waits on the opening screen
    const QString trabalho = tmp.caminho(QStringLiteral("tavro"));
    // Starts the program and waits until its tables are unpacked.
    const auto inicia = [&](QProcess& p) {
        // Polls every 20 ms for up to 60 s while the process runs, waiting for a TMP* folder that
        // holds UF.xml. It returns that folder's name. On timeout or exit it records a failure and
        // returns an empty name, which the caller's ASSERT stops on.
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TAVRO_BIN), {});
        EXPECT_TRUE(p.waitForStarted());
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < 60000 && p.state() == QProcess::Running) {
            const QStringList pastas = PastasTMP(trabalho);
            if (!pastas.isEmpty() &&
                QFileInfo::exists(trabalho + QLatin1Char('/') + pastas.first() + "/UF.xml")) {
                return pastas.first();
            }
            QThread::msleep(20);
        }
        ADD_FAILURE() << "no work folder";
        return QString();
    };
    // Ended by a signal: the folder of decrypted tables goes with it, whichever of the
    // program's threads the system gives the signal to (the main thread may still be unpacking
    // into the folder); the process ends by that signal.
    for (const bool outraThread : {false, true}) {
        SCOPED_TRACE(outraThread ? "sinal a outra thread" : "sinal ao processo");
        QProcess p;
        ASSERT_FALSE(inicia(p).isEmpty());
        const auto pid = static_cast<pid_t>(p.processId());
        pid_t alvo = pid;
        // Qt starts pooled threads for its first paints.
        QElapsedTimer relogio;
        relogio.start();
        // To target another thread, it reads /proc/<pid>/task every 20 ms for up to 20 s until a
        // task id other than the pid appears. The last such id listed is chosen.
        while (outraThread && alvo == pid && relogio.elapsed() < 20000) {
            for (const QString& t : QDir(QStringLiteral("/proc/%1/task").arg(pid))
                                        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                if (t.toInt() != pid) {
                    alvo = t.toInt();
                }
            }
            QThread::msleep(20);
        }
        // tgkill delivers SIGTERM to that one thread. The folder must be removed whichever thread
        // receives the signal.
        ASSERT_TRUE(!outraThread || alvo != pid) << "the program started no other thread";
        ::syscall(SYS_tgkill, pid, alvo, SIGTERM);
        ASSERT_TRUE(p.waitForFinished(20000));
        // After cleaning up, the process still dies by SIGTERM. QProcess then reports CrashExit
        // with the signal number as the exit code.
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(p.exitCode(), SIGTERM);
        EXPECT_TRUE(PastasTMP(trabalho).isEmpty()) << PastasTMP(trabalho).join(' ').toStdString();
    }
    QString abandonada;
    {
        // Killed outright nothing can be done at once; the next start removes it.
        QProcess p;
        abandonada = inicia(p);
        ASSERT_FALSE(abandonada.isEmpty());
        // kill sends SIGKILL, which cannot be handled, so exactly the one folder is left behind.
        p.kill();
        ASSERT_TRUE(p.waitForFinished(20000));
        ASSERT_EQ(PastasTMP(trabalho), QStringList{abandonada});
    }
    // Back in unattended mode, the next start removes the abandoned folder, logs the removal and
    // exits with 0.
    env.insert(QStringLiteral("TAVRO_AUTOMATICO"), QStringLiteral("1"));
    const Resultado r = Executa(QStringLiteral(TAVRO_BIN), {}, env);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_TRUE(PastasTMP(trabalho).isEmpty()) << PastasTMP(trabalho).join(' ').toStdString();
    EXPECT_TRUE(
        QString::fromLatin1(PastaTeste::Le(home.caminho(QStringLiteral("log/tavro_log.csv"))))
            .contains(QStringLiteral("Pasta de trabalho abandonada por uma execução "
                                     "interrompida removida")));
}

// Each case changes one element. Both the in-place and the to-another-path conversion must exit
// with 2, keep the file's bytes and create no output, so the refusal comes before anything is
// written.
TEST(LinhaDeComando, ConversaoRecusaOQueNaoPodeManterAntesDeGravar) {
    // Each used to be written back without part of the file, and reported as a success.
    const LinhaDeComandoInstalada instalada;
    const PastaTeste& home = instalada.home;
    const QString arquivo = home.caminho(QStringLiteral("M520870.xml"));
    ASSERT_EQ(instalada.exemplo(arquivo, 1).codigo, 0);
    const QByteArray original = PastaTeste::Le(arquivo);
    struct Caso {
        const char *de, *para, *mensagem;
    } casos[] = {
        {"<Dados_Gerais><UF>52</UF>", "<Dados_Gerais><UF>99</UF>", "UF de código 99"},
        {"<Instituicao><Nivel>2</Nivel>", "<Instituicao><Nivel>3</Nivel>", "está no nível 3"},
        {"<Utiliza_Indireta>S</Utiliza_Indireta>", "<Utiliza_Indireta>N</Utiliza_Indireta>",
         "Utiliza_Indireta \"N\""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        QByteArray alterado = original;
        // Asserting that the pattern is present makes a change in the generator fail here, rather
        // than the case running on an unchanged file.
        ASSERT_TRUE(alterado.contains(k.de));
        alterado.replace(k.de, k.para);
        home.escreve(QStringLiteral("M520870.xml"), alterado);
        const QString saida = home.caminho(QStringLiteral("saida.xml"));
        for (const QStringList& args : {QStringList{QStringLiteral("converter"), arquivo},
                                        QStringList{QStringLiteral("converter"), arquivo, saida}}) {
            const Resultado r = instalada.executa(args);
            EXPECT_EQ(r.codigo, 2);
            EXPECT_TRUE(r.erros.contains(QString::fromUtf8(k.mensagem))) << r.erros.toStdString();
            EXPECT_EQ(PastaTeste::Le(arquivo), alterado);
            EXPECT_FALSE(QFileInfo::exists(saida));
        }
    }
    // Not a regular file.
    const Resultado r = instalada.executa({QStringLiteral("converter"), QStringLiteral("/dev/zero"),
                                           home.caminho(QStringLiteral("z.xml"))});
    // /dev/zero is a device, not a regular file, and is refused with code 2.
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("não é um arquivo comum")))
        << r.erros.toStdString();
}

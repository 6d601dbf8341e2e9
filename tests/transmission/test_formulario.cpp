// The multipart body of the upload requests, to the byte.

#include "transmission/FormularioMultipart.h"

#include "support/ImpressaoQt.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace tavro;

TEST(FormularioMultipart, CorpoByteAByte) {
    const QByteArray fronteira =
        FronteiraMultipart(QDateTime(QDate(2007, 3, 9), QTime(14, 5, 7, 42)));
    ASSERT_EQ(fronteira, QByteArray("--------030907140507042"));

    FormularioMultipart f(fronteira);
    f.adicionaCampo(QStringLiteral("ano"), QStringLiteral("2006"));
    f.adicionaCampo(QStringLiteral("numero_recibo_ano_anterior"), QString());
    f.adicionaCampo(QStringLiteral("senha"), QStringLiteral("ação€"));
    f.adicionaArquivo(QStringLiteral("userfile"),
                      QStringLiteral("C:\\Tavro\\Arquivos_2006\\Mç\".cml"),
                      QByteArray("\x00\r\n--\xFF", 6), "application/octet-stream");

    EXPECT_EQ(f.tipoConteudo(),
              QByteArray("multipart/form-data; boundary=--------030907140507042"));
    const QByteArray esperado =
        "----------030907140507042\r\n"
        "Content-Disposition: form-data; name=\"ano\"\r\n"
        "\r\n"
        "2006\r\n"
        "----------030907140507042\r\n"
        "Content-Disposition: form-data; name=\"numero_recibo_ano_anterior\"\r\n"
        "\r\n"
        "\r\n"
        "----------030907140507042\r\n"
        "Content-Disposition: form-data; name=\"senha\"\r\n"
        "\r\n"
        "a\xE7\xE3o\x80\r\n"
        "----------030907140507042\r\n"
        "Content-Disposition: form-data; name=\"userfile\"; "
        "filename=\"C:\\Tavro\\Arquivos_2006\\M\xE7%22.cml\"\r\n"
        "Content-Type: application/octet-stream\r\n"
        "\r\n" +
        QByteArray("\x00\r\n--\xFF", 6) +
        "\r\n"
        "----------030907140507042--";
    EXPECT_EQ(f.corpo(), esperado);
}

TEST(FormularioMultipart, TipoMimePelaExtensao) {
    EXPECT_EQ(TipoMimeArquivo(QStringLiteral("/tmp/M520870_2006_6.cml")),
              QByteArray("application/octet-stream"));
    EXPECT_EQ(TipoMimeArquivo(QStringLiteral("/tmp/a.zip")), QByteArray("application/zip"));
}

#include "base/CodificacaoXml.h"
#include "base/TextoWindows1252.h"

#include <gtest/gtest.h>

using namespace tavro;

TEST(CodificacaoXml, Utf8Valido) {
    struct Caso {
        QByteArray bytes;
        bool valido;
    } casos[] = {
        {"", true},
        {"Goi\xc3\xa2nia", true},
        {"\xf0\x9f\x98\x80", true},   // four bytes
        {"Goi\xe2nia", false},        // Latin-1
        {"\xc0\x80", false},          // overlong
        {"\xe0\x80\xaf", false},      // overlong
        {"\xed\xa0\x80", false},      // surrogate
        {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xe2\x82", false},          // cut short
        {"\x80", false},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(Utf8Valido(k.bytes), k.valido) << k.bytes.toHex().constData();
    }
}

TEST(CodificacaoXml, Windows1252DeclaradaOuNaoViraUtf8) {
    struct Caso {
        QByteArray entrada;
        QByteArray saida;
        bool recodificado;
    } casos[] = {
        // UTF-8, declared or not, stays as it is.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Goi\xc3\xa2nia</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Goi\xc3\xa2nia</a>", false},
        {"\xef\xbb\xbf<a>\xc3\xa9</a>", "\xef\xbb\xbf<a>\xc3\xa9</a>", false},
        // Not valid as the UTF-8 it claims (or defaults to): the code page of older tools.
        {"<?xml version=\"1.0\"?><a>Goi\xe2nia \x93x\x94</a>",
         "<?xml version=\"1.0\"?><a>Goi\xc3\xa2nia \xe2\x80\x9cx\xe2\x80\x9d</a>", true},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xe9</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xc3\xa9</a>", true},
        {"<a>\xe9</a>", "<a>\xc3\xa9</a>", true},
        // Declared single-byte code pages, their declaration made true.
        {"<?xml version='1.0' encoding='ISO-8859-1'?><a>\xe9\x80</a>",
         "<?xml version='1.0' encoding='UTF-8'?><a>\xc3\xa9\xe2\x82\xac</a>", true},
        {"<?xml version=\"1.0\" encoding = \"Windows-1252\" standalone=\"yes\"?><a/>",
         "<?xml version=\"1.0\" encoding = \"UTF-8\" standalone=\"yes\"?><a/>", true},
        // Left to the parser: byte order marks of UTF-16, other declared encodings.
        {QByteArray("\xff\xfe<\0a\0/\0>\0", 10), QByteArray("\xff\xfe<\0a\0/\0>\0", 10), false},
        {"<?xml version=\"1.0\" encoding=\"EUC-JP\"?><a>\xa4\xa2</a>",
         "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><a>\xa4\xa2</a>", false},
    };
    for (const Caso& k : casos) {
        const XmlEmUtf8 r = ConverteXmlParaUtf8(k.entrada);
        EXPECT_EQ(r.bytes, k.saida) << k.entrada.constData();
        EXPECT_EQ(r.recodificado, k.recodificado) << k.entrada.constData();
    }
}

TEST(TextoWindows1252, TodosOsBytesIdaEVoltaEOQueFaltaViraInterrogacao) {
    QByteArray todos;
    for (int b = 0; b < 256; ++b) {
        todos.append(static_cast<char>(b));
    }
    const QString texto = tavro::DeWindows1252(todos);
    ASSERT_EQ(texto.size(), 256);
    EXPECT_EQ(texto.at(0x80), QChar(0x20AC));  // €
    EXPECT_EQ(texto.at(0x9F), QChar(0x0178));  // Ÿ
    EXPECT_EQ(texto.at(0xE7), QChar(0x00E7));  // ç
    EXPECT_EQ(tavro::ParaWindows1252(texto), todos);
    // A character the code page lacks, one beyond the basic plane (a surrogate pair) and a
    // broken pair each become one "?".
    const QString faltam = QStringLiteral("a") + QChar(0x0101) + QStringLiteral("b") +
                           QString::fromUcs4(U"\U0001F600") + QChar(0xD800) + QStringLiteral("c");
    EXPECT_EQ(tavro::ParaWindows1252(faltam), QByteArray("a?b??c"));
}

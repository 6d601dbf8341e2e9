#pragma once
// The parser's failure told in Portuguese, with where it is in the text (line and column
// counted from 1), for messages about files that are not well-formed XML.

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

namespace tavro {

// "as marcas de início e fim não correspondem (linha 3, coluna 17)"
QString DescricaoErroXml(const pugi::xml_parse_result& resultado, const QByteArray& conteudo);

}  // namespace tavro

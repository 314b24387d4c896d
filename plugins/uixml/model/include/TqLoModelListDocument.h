#pragma once
// The camera's OCR model list ("ModelMng"): the list's tips, the upload file
// patterns, the current model, the largest number of models and the models.
// Read leniently; nothing here goes back.
#include <QString>

namespace TqLoParseUIXml {

class OCRModelParamValue;

// Empties the value's models, then reads the document into the value. False
// when the text is no object or an empty one (nothing else changes), or when
// "model_list" is no array (the other fields are read already). Entries that
// are not objects, or are empty ones, are skipped.
bool LoadModelList(const QString& json, OCRModelParamValue* pValue);

} // namespace TqLoParseUIXml

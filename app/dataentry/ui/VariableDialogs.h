#pragma once

#include "app/document/ui/VariableChooser.h"

#include <optional>

class CColumnDesc;
class CJOVDoc;
class QWidget;
struct CVariableProperties;

// The variable dialogs as the document and the picker controls reach them: the program
// lends these to the command prompts and to CVariableChooser.

// The properties dialog for CJOVDoc::EditVariable, with the name editable and Merge
// offered; TRUE for OK, with props filled in.
bool AskVariableProperties(CJOVDoc &doc, int column, CColumnDesc &desc, CVariableProperties &props, QWidget *parent);
// The variable picker in its editing form: Edit shown, variables without data listed, OK
// hidden and Cancel captioned "&Close".
void PickVariableToEdit(CJOVDoc &doc, QWidget *parent);
// The variable picker for the picker controls, owned by the asking control's window (parent
// when the request names none).
std::optional<CVariableAnswer> ChooseVariable(const CVariableRequest &request, QWidget *parent);

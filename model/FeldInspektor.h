#pragma once

// Keeping the field inspector's tree in step with the field list: one
// top-level category node per field kind present, ordered by sort key, with
// the fields of that kind below it. Without a tree (gInspectorTree null)
// every routine does nothing.

#include <QString>

class TFeldBasis;
class TInspectorNode;

// Adds the node under the category of the field's kind (made when missing);
// kinds without a category get no node.
void AddFeldToInspector(TFeldBasis* feld);
// Deletes the field's node, and its category when that is left empty.
void RemoveFeldFromInspector(TFeldBasis* feld);
// A new top-level node after every node whose sort key is not larger.
TInspectorNode* InsertInspectorCategory(const QString& caption, int sortKey, int image);
// Forgets every category node.
void ResetInspectorNodes();

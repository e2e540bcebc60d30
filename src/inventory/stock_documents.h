#pragma once
// Stock documents of the month in use (CHD): one record per line, every line carrying the document's
// header. The month's document list, loading a document, saving a new or changed one, deleting one and
// the compaction of blanked lines. Plain functions over the open files; the document screen calls them.
#include <QString>
#include <array>
#include <vector>

namespace stock {

constexpr int MaxDocumentLines = 360;
constexpr int DocNumberBytes = 6;

// The eleven document types, type k at index k - 1.
const QStringList& documentTypeNames();

// True when a document of the type names a department: sales (4, 5) and issues (6, 7), when the month
// lists such departments.
bool hasDepartments(int type);

// The one stored form of a document number: the trimmed text cut to 6 bytes of GBK without splitting a
// character, padded with blanks to 6 bytes. Used to store, list and compare.
QString storedDocNumber(const QString& typed);

// One entry of the month's document list: a run of consecutive lines with one number.
struct DocListEntry {
  std::array<char, DocNumberBytes> Stored{};  // the number's bytes as stored
  int FirstRecord = 0;
  // An entry for a number in stored form.
  static DocListEntry of(const QString& number, int firstRecord);
  QString number() const;  // the stored form as text
};
// The runs of CHD records 1 .. StockDocLineCount - 1, sorted by stored number (equal numbers keep their order).
// `linesBlanked`, when given, is set when a line among them is blank: one a deletion or a change blanked, that
// compactDocuments has not dropped yet.
std::vector<DocListEntry> loadDocumentList(bool* linesBlanked = nullptr);
// The index of an entry whose stored bytes are those of the number (stored form), skipping `skip`
// (0-based), or -1.
int findDocument(const std::vector<DocListEntry>& list, const QString& number, int skip = -1);

struct DocHeader {
  int Type = 0;
  int Month = 0;
  int Day = 0;
  QString Number;  // stored form
  QString Handler;
  int DeptNo = 0;
  QString Remark;
};

struct DocLine {
  QString Code;  // stored form of the item code; empty = no item
  QString Name, Spec, Unit;
  double Qty = 0, Price = 0, Other = 0, Tax = 0;
  // The goods' amount: the quantity times the price, to the cent.
  double goods() const;
  // The amount shown: the goods' amount plus other amount and tax.
  double total() const;
  bool hasItem() const;
};

// The most a line's goods' amount, its goods' and other amount together (进货价款, 结算金额) and the document's tax
// come to, so that the document's screen and the stock's lists show every figure of it whole and apart.
constexpr double MostDocumentAmount = 999999999.99;
// The notice naming the most that line `k` of `lines` (1-based, up to `count`) passes when it is `line`; an empty
// text when it passes none.
QString beyondWhatShows(const std::vector<DocLine>& lines, int count, int k, const DocLine& line);

// A stored document brought back for change.
struct LoadedDocument {
  DocHeader Header;
  std::vector<DocLine> Lines;
  std::vector<int> RecordNos;  // CHD record of each line
};
// Reads the run from `firstRecord` while the lines carry `number`, at most 360 lines; a month of 0 is
// read as the month in use. The lines' name, model/size and unit stay empty: the document screen takes them
// from the catalogue (empty when the code is not listed).
LoadedDocument loadDocument(int firstRecord, const QString& number);

// Whether the month can take `lines` more document lines without passing 32766.
bool documentLinesFit(int lines);

// Appends the lines with an item as one run at the end of CHD, stores the count in the month's period
// record and marks the costing run pending. Returns the first record written, 0 when no line had an item.
int saveNewDocument(const DocHeader& h, const std::vector<DocLine>& lines);
// Writes the lines with an item in order into the document's records, blanks the records left over and
// marks the costing run pending. True when records were blanked.
bool saveChangedDocument(const DocHeader& h, const std::vector<DocLine>& lines, const std::vector<int>& recordNos);
// Blanks the document's records and marks the costing run pending.
void deleteDocument(const std::vector<int>& recordNos);
// Drops the blanked lines of CHD through BHD; the count follows in memory and in the period list.
void compactDocuments();

}  // namespace stock

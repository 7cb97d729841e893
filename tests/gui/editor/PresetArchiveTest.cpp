/*
 * Tests how presets are saved to and loaded from ZIP archives, both through the editor and
 * directly through PresetArchive. RawZip takes saved archives apart byte by byte, while writeZip
 * builds archives of arbitrary content for the loading tests. The fixture supplies the presets
 * folder, the processor and, once openEditor has run, the editor. Tests of refused input take a
 * snapshot of the state text or the file bytes first and compare it afterwards. Questions answer
 * through the message loop, so their effects can be checked only after it has run.
 */
#include "editor/EditorTestSupport.h"
#include "gui/editor/PresetArchive.h"
#include "gui/editor/QoOverWritePresetWndw.h"
#include "support/GuiTestSupport.h"
#include <sys/stat.h>
#include <unistd.h>
#include "tests/support/HostileXml.h"

namespace
{
// Builds the value from the highest byte down, so the bytes 50 4b 03 04 give 0x04034b50. The
// caller must keep at + bytes inside the block and ask for at most four bytes.
juce::uint32 readLE (const juce::MemoryBlock& b, size_t at, int bytes)
{
    juce::uint32 v = 0;
    for (int i = bytes; --i >= 0;)
        v = (v << 8) | (juce::uint8) b[at + (size_t) i];
    return v;
}

// Reads a ZIP archive from its bytes, without the framework's ZIP reader.
struct RawZip
{
    explicit RawZip (const juce::MemoryBlock& bytes)
    {
        // A local file header has 30 fixed bytes. Shorter input or another signature leaves method
        // and entries at -1, which no expected value matches. The size check also keeps the
        // subtraction of 22 further down from wrapping around.
        if (bytes.getSize() < 30 || readLE (bytes, 0, 4) != 0x04034b50)
            return;
        method = (int) readLE (bytes, 8, 2);
        // The size comes from the local header, so this reader suits archives whose writer fills
        // it in there instead of in a record after the data.
        const auto compressedSize = readLE (bytes, 18, 4);
        const auto nameLength = readLE (bytes, 26, 2);
        const auto extraLength = readLE (bytes, 28, 2);
        name = juce::String::fromUTF8 ((const char*) bytes.getData() + 30, (int) nameLength);
        // The name and the extra field have variable lengths and sit between the header and the
        // data. For "Bass 1.qovrel" with no extra field the data starts at 30 + 13 = 43.
        const auto dataStart = 30 + nameLength + extraLength;
        data = juce::MemoryBlock ((const char*) bytes.getData() + dataStart, compressedSize);

        // The end record takes 22 bytes when it has no comment, so the search starts at the last
        // place it can begin and moves towards the front. The total number of entries is stored 10
        // bytes into it; without a record, entries stays -1.
        for (size_t i = bytes.getSize() - 22; i > 0; --i)
            if (readLE (bytes, i, 4) == 0x06054b50)
            {
                entries = (int) readLE (bytes, i + 10, 2);
                break;
            }
    }

    // ZIP entries hold bare deflate data without a zlib header, hence the explicit format. This
    // works for method 8; a stored entry has its text in data as it is.
    juce::String inflatedText() const
    {
        juce::MemoryInputStream raw (data, false);
        juce::GZIPDecompressorInputStream inflater (&raw, false, juce::GZIPDecompressorInputStream::deflateFormat);
        return inflater.readEntireStreamAsString();
    }

    int method = -1, entries = -1;
    juce::String name;
    juce::MemoryBlock data;
};

// Writes an archive of any content with the framework's builder.
void writeZip (const juce::File& file, const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries,
               int level)
{
    // The builder takes ownership of each stream, and the streams keep their own copy of the
    // content. Level 0 stores an entry uncompressed; higher levels deflate it.
    juce::ZipFile::Builder builder;
    for (auto& [name, content] : entries)
        builder.addEntry (new juce::MemoryInputStream (content, true), level, name, juce::Time::getCurrentTime());
    // A FileOutputStream opened on an existing file writes at its end, so the old file has to go
    // first or the new archive would follow the old bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    builder.writeToStream (out, nullptr);
}

juce::MemoryBlock textBlock (const juce::String& text)
{
    // The byte count leaves out the terminating zero, so the entry holds the text and nothing
    // more.
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

// Returns the value in the parameter's own range, not the 0 to 1 value the host sees.
float plain (QovrelAudioProcessor& p, const char* id)
{
    return p.valueTreeState.getRawParameterValue (id)->load();
}

// The host-side setter expects a value from 0 to 1, so the plain value is converted first. Values
// outside the parameter's range don't survive this unchanged.
void setPlain (QovrelAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.valueTreeState.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace

using PresetArchives = EditorWindowFixture;

TEST_F (PresetArchives, SaveAsWritesOneDeflatedEntryNamedAfterThePreset)
{
    openEditor();
    editor->savePresetToFile (presets.getChildFile ("Bass 1"));

    const auto archive = presets.getChildFile ("Bass 1.zip");
    ASSERT_TRUE (archive.existsAsFile());
    // The first count skips hidden files and the second includes them, so a leftover with a
    // leading dot would make the second one fail.
    EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 1);
    EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no temporary file is left";

    const RawZip zip (fileBytes (archive));
    EXPECT_EQ (zip.entries, 1);
    // Method 8 is deflate in the ZIP format; 0 would mean a stored entry.
    EXPECT_EQ (zip.method, 8);
    EXPECT_EQ (zip.name, "Bass 1.qovrel");
    const auto text = zip.inflatedText();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text.substring (0, 60);
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "QOVRELFREE");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Bass 1");

    EXPECT_EQ (processor->presetNameValue.toString(), "Bass 1");
    EXPECT_EQ (processor->currentPresetFile, archive.getFullPathName());
    EXPECT_EQ (processor->lastPresetFolder, presets.getFullPathName());
}

// One name as typed into Save As, the archive path expected below the presets folder, and the name
// expected for the entry inside it.
struct TypedNameCase
{
    const char* typed;
    const char* archive;
    const char* entry;
};

class SaveAsNames : public EditorWindowFixture, public ::testing::WithParamInterface<TypedNameCase> {};

TEST_P (SaveAsNames, TypedNamesGiveTheirArchiveAndEntry)
{
    openEditor();
    editor->savePresetToFile (presets.getChildFile (GetParam().typed));
    const auto archive = presets.getChildFile (GetParam().archive);
    ASSERT_TRUE (archive.existsAsFile()) << GetParam().archive;
    EXPECT_EQ (RawZip (fileBytes (archive)).name, GetParam().entry);
    // The entry name must not turn up as a loose file in the presets folder: typing "Bass
    // 1.QOVREL" creates "Bass 1.zip" and nothing called "Bass 1.QOVREL".
    EXPECT_FALSE (presets.getChildFile (GetParam().entry).exists());
    EXPECT_EQ (processor->currentPresetFile, archive.getFullPathName());
}

// A lower-case .zip is taken as the archive extension, but "Bass 1.ZIP" is a plain name and
// becomes "Bass 1.ZIP.zip". A typed .QOVREL gives way to .zip in the archive name and keeps its
// spelling in the entry. Folders shape the path but not the entry name, and the test doesn't
// create sub/dir, so the save has to.
INSTANTIATE_TEST_SUITE_P (Typed, SaveAsNames,
                          ::testing::Values (TypedNameCase { "Bass 1", "Bass 1.zip", "Bass 1.qovrel" },
                                             TypedNameCase { "Bass 1.zip", "Bass 1.zip", "Bass 1.qovrel" },
                                             TypedNameCase { "Bass 1.QOVREL", "Bass 1.zip", "Bass 1.QOVREL" },
                                             TypedNameCase { "Bass 1.ZIP", "Bass 1.ZIP.zip", "Bass 1.ZIP.qovrel" },
                                             TypedNameCase { "sub/dir/Deep", "sub/dir/Deep.zip", "Deep.qovrel" }));

TEST_F (PresetArchives, SaveThenLoadRestoresTheState)
{
    openEditor();
    setPlain (*processor, "swing", 0.5f);
    editor->savePresetToFile (presets.getChildFile ("Round"));
    const auto saved = presets.getChildFile ("Round.zip");

    // The parameter and the current file are moved away from what was saved, so the checks below
    // can't pass on values left over from the save.
    setPlain (*processor, "swing", -0.25f);
    processor->setCurrentPresetFile ({});
    ASSERT_TRUE (editor->loadPresetFile (saved));
    EXPECT_EQ (plain (*processor, "swing"), 0.5f);
    EXPECT_EQ (processor->currentPresetFile, saved.getFullPathName());
    EXPECT_EQ (processor->lastPresetFolder, presets.getFullPathName());
    EXPECT_EQ (processor->presetNameValue.toString(), "Round");
}

TEST_F (PresetArchives, ThePresetTakesTheNameOfItsArchive)
{
    auto state = processor->createStateXml();
    // The state and the entry both say "Lead" while the file is called "Bass 2.zip". The file name
    // must win, so renaming an archive renames its preset.
    state->setAttribute ("presetName", "Lead");
    const auto file = presets.getChildFile ("Bass 2.zip");
    ASSERT_TRUE (PresetArchive::write (*state, "Lead.qovrel", file));
    openEditor();

    ASSERT_TRUE (editor->loadPresetFile (file));
    EXPECT_EQ (processor->presetNameValue.toString(), "Bass 2");
}

TEST_F (PresetArchives, StoredEntriesLoadToo)
{
    setPlain (*processor, "humanize", 0.75f);
    // The text is captured while humanize is 0.75 and the parameter is then reset, so the value
    // can come back only from the archive. The entry is called anything.xml to show that loading
    // doesn't depend on the entry's name or extension.
    const auto text = processor->getStateXmlText();
    setPlain (*processor, "humanize", 0.0f);
    const auto file = presets.getChildFile ("Stored.zip");
    writeZip (file, { { "anything.xml", textBlock (text) } }, 0);
    ASSERT_EQ (RawZip (fileBytes (file)).method, 0);
    openEditor();

    ASSERT_TRUE (editor->loadPresetFile (file));
    EXPECT_EQ (plain (*processor, "humanize"), 0.75f);
}

// Archives that are not presets change neither the state nor the current preset file.
struct MalformedCase
{
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    // Puts the bad input at the given path. It may leave the path empty, as the "missing" case
    // does, or create a folder there.
    std::function<void (const juce::File&)> make;
};

class MalformedArchives : public EditorWindowFixture, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P (MalformedArchives, LeaveStateAndCurrentFileUnchanged)
{
    const auto current = writeArchive ("Current.zip", "Current");
    processor->setCurrentPresetFile (current.getFullPathName());
    processor->setLastPresetFolder ("/somewhere");
    setPlain (*processor, "swing", 0.3f);
    openEditor();
    // Taken after the editor has opened, so anything opening it does to the state is already part
    // of the snapshot.
    const auto before = processor->getStateXmlText();

    const auto bad = presets.getChildFile ("bad.zip");
    GetParam().make (bad);
    // Tries both ways in, a direct load and a drop onto the editor. The drop returns no result, so
    // the state, current file and last folder below have to show that it was refused too.
    EXPECT_FALSE (editor->loadPresetFile (bad));
    editor->filesDropped ({ bad.getFullPathName() }, 0, 0);

    EXPECT_EQ (processor->getStateXmlText(), before);
    EXPECT_EQ (processor->currentPresetFile, current.getFullPathName());
    EXPECT_EQ (processor->lastPresetFolder, "/somewhere");
}

INSTANTIATE_TEST_SUITE_P (
    Cases, MalformedArchives,
    ::testing::Values (
        MalformedCase { "missing", [] (const juce::File&) {} },
        MalformedCase { "random", [] (const juce::File& f)
                        {
                            // The fixed seed gives the same bytes in every run, so a failure can
                            // be repeated.
                            juce::MemoryBlock bytes (4096);
                            juce::Random (7).fillBitsRandomly (bytes.getData(), bytes.getSize());
                            f.replaceWithData (bytes.getData(), bytes.getSize());
                        } },
        MalformedCase { "noEntries", [] (const juce::File& f) { writeZip (f, {}, 6); } },
        MalformedCase { "notXml", [] (const juce::File& f) { writeZip (f, { { "x.qovrel", textBlock ("hello") } }, 6); } },
        MalformedCase { "wrongRoot", [] (const juce::File& f)
                        { writeZip (f, { { "x.qovrel", textBlock ("<OTHER presetName=\"x\" swing=\"1\"/>") } }, 6); } },
        MalformedCase { "pastTheCap", [] (const juce::File& f)
                        {
                            // The block is zero-filled and begins with a well-formed preset
                            // element, but it is 16 bytes longer than the cap. Level 9 shrinks the
                            // zeros, so the archive itself stays small and the excess shows only
                            // in the size of the entry.
                            juce::MemoryBlock big ((size_t) PresetArchive::maxEntryBytes + 16, true);
                            juce::String head ("<QOVRELFREE swing=\"1\"/>");
                            big.copyFrom (head.toRawUTF8(), 0, head.getNumBytesAsUTF8());
                            writeZip (f, { { "x.qovrel", big } }, 9);
                        } },
        MalformedCase { "aFolder", [] (const juce::File& f) { f.createDirectory(); } }),
    [] (const auto& info) { return std::string (info.param.what); });

// Save over the current preset lands in the user's real file and leaves its
// links and permissions as they were.
TEST_F (PresetArchives, SaveWritesThroughLinksAndKeepsPermissions)
{
    // Reads the text stored in the link without following it, so a relative target comes back
    // exactly as it was written. readlink adds no terminating zero, hence the explicit length; a
    // path that is not a link gives an empty string.
    const auto linkTarget = [] (const juce::File& link)
    {
        char text[4096] = {};
        const auto length = readlink (link.getFullPathName().toRawUTF8(), text, sizeof (text) - 1);
        return length < 0 ? juce::String() : juce::String::fromUTF8 (text, (int) length);
    };
    // stat follows links, so this gives the permission bits of the file at the end of a chain, or
    // -1 if there is none.
    const auto modeOf = [] (const juce::File& file)
    {
        struct stat info;
        return stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
    };

    struct Case
    {
        const char* what;
        const char* current;                                            // the path Save is given
        std::vector<std::pair<const char*, const char*>> links;          // link, what it points to
        int mode;
    };
    // For a linked case Save is given the link and the bytes must land in store. In the chain,
    // Lead.zip points to "Lead link.zip", which points to store/Lead.zip, and both links must
    // survive. The modes 0600 and 0640 would be lost if the file were replaced by a new one with
    // default permissions.
    const Case cases[] = {
        { "a link to a file in another folder", "Bass.zip", { { "Bass.zip", "store/Bass.zip" } }, 0644 },
        { "a chain of links", "Lead.zip", { { "Lead.zip", "Lead link.zip" }, { "Lead link.zip", "store/Lead.zip" } }, 0644 },
        { "a private file", "store/Pad.zip", {}, 0600 },
        { "a private file behind a link", "Keys.zip", { { "Keys.zip", "store/Keys.zip" } }, 0600 },
        { "a group-readable file", "store/Arp.zip", {}, 0640 },
    };

    openEditor();
    float swing = 0.0f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto current = presets.getChildFile (c.current);
        // The real file is in store under the same name as the current path. For cases such as
        // store/Pad.zip the two are the same file.
        const auto real = presets.getChildFile ("store").getChildFile (current.getFileName());
        writeArchive ("store/" + current.getFileName(), "old");
        ASSERT_EQ (chmod (real.getFullPathName().toRawUTF8(), (mode_t) c.mode), 0);
        for (const auto& [link, target] : c.links)
            ASSERT_EQ (symlink (target, presets.getChildFile (link).getFullPathName().toRawUTF8()), 0);
        // Counted after the file and its links exist and before the save, recursively and with
        // hidden files, so a temporary file left in either folder changes the number.
        const auto filesBefore = presets.findChildFiles (juce::File::findFilesAndDirectories, true).size();

        // Each case saves its own value, 0.15, 0.30 and so on up to 0.75, so a value left from an
        // earlier case can't pass for this one.
        swing += 0.15f;
        setPlain (*processor, "swing", swing);
        processor->setCurrentPresetFile (current.getFullPathName());
        editor->savePreset (false);

        for (const auto& [link, target] : c.links)
            EXPECT_EQ (linkTarget (presets.getChildFile (link)), target) << link << " stays a link";
        EXPECT_EQ (modeOf (real), c.mode);
        EXPECT_EQ (presets.findChildFiles (juce::File::findFilesAndDirectories, true).size(), filesBefore)
            << "nothing written beside";

        setPlain (*processor, "swing", -1.0f);
        // Loads the file in store directly, not through the link, after swing has been moved to
        // -1. That proves the new state reached the real file.
        ASSERT_TRUE (editor->loadPresetFile (real));
        EXPECT_NEAR (plain (*processor, "swing"), swing, 1.0e-6f) << "the real file holds the saved state";
    }
}

TEST_F (PresetArchives, ALinkLoopIsNotWrittenOver)
{
    // Each link names the other, so following them never reaches a real file. The write must give
    // up and leave both links in place; the final count of two also rules out a temporary file.
    const auto a = presets.getChildFile ("A.zip"), b = presets.getChildFile ("B.zip");
    ASSERT_EQ (symlink ("B.zip", a.getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("A.zip", b.getFullPathName().toRawUTF8()), 0);
    auto state = processor->createStateXml();

    EXPECT_FALSE (PresetArchive::write (*state, "A.qovrel", a));
    EXPECT_TRUE (a.isSymbolicLink());
    EXPECT_TRUE (b.isSymbolicLink());
    EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

TEST_F (PresetArchives, OnlyAnExactZipNameLoads)
{
    const auto current = writeArchive ("Current.zip", "Current");
    processor->setCurrentPresetFile (current.getFullPathName());
    setPlain (*processor, "swing", 0.5f);
    // The archives are written by the same helper as the current one, with different spellings of
    // the extension. Swing is 0.5 while they are written and 0 when the snapshot is taken, so
    // state brought in by one of them would show in the comparison.
    for (const auto* name : { "D.ZIP", "E.Zip", "F.zIP" })
        writeArchive (name, name);
    setPlain (*processor, "swing", 0.0f);
    openEditor();
    const auto before = processor->getStateXmlText();

    for (const auto* name : { "D.ZIP", "E.Zip", "F.zIP" })
    {
        const auto file = presets.getChildFile (name);
        EXPECT_FALSE (editor->loadPresetFile (file)) << name;
        editor->filesDropped ({ file.getFullPathName() }, 0, 0);
    }
    EXPECT_EQ (processor->getStateXmlText(), before);
    EXPECT_EQ (processor->currentPresetFile, current.getFullPathName());
}

TEST_F (PresetArchives, SavingTwiceGivesTheSameLength)
{
    const auto archive = writeArchive ("Twice.zip", "Twice");
    processor->setCurrentPresetFile (archive.getFullPathName());
    openEditor();

    editor->savePreset (false);
    // Measured after the editor's first save, so both lengths come from the same code path. A
    // second save that appended an entry or left old bytes behind would make the archive longer.
    const auto once = archive.getSize();
    editor->savePreset (false);
    EXPECT_EQ (archive.getSize(), once);
    EXPECT_EQ (RawZip (fileBytes (archive)).entries, 1);
    EXPECT_EQ (RawZip (fileBytes (archive)).name, "Twice.qovrel");
    EXPECT_EQ (processor->presetNameValue.toString(), "Twice");
    EXPECT_EQ (processor->currentPresetFile, archive.getFullPathName());
}

TEST_F (PresetArchives, AFailedWriteReportsFailureAndCreatesNothing)
{
    auto state = processor->createStateXml();
    // An ordinary file stands where the target's parent folder should be, so nothing can be
    // created below it. The write has to report failure and must not clear the blocker away to
    // make room.
    const auto blocker = presets.getChildFile ("file");
    blocker.replaceWithText ("mine");
    EXPECT_FALSE (PresetArchive::write (*state, "x.qovrel", blocker.getChildFile ("x.zip")));
    EXPECT_EQ (blocker.loadFileAsString(), "mine");
}

// Save As onto existing files asks first; only the archive is ever written.
class SaveAsOverwrite : public EditorWindowFixture
{
protected:
    // Returns the question only if exactly one call-out box is open and its first child is of the
    // expected class, otherwise null. The tests use the pointer only until the box is allowed to
    // close.
    OverwriteQuestion* openQuestion()
    {
        auto boxes = openCallOutBoxes (*editor);
        if (boxes.size() != 1)
            return nullptr;
        return dynamic_cast<QoOverWritePresetWndw2*> (boxes[0]->getChildComponent (0));
    }
};

TEST_F (SaveAsOverwrite, AnExistingArchiveIsRewrittenOnlyAfterOverwrite)
{
    const auto archive = writeArchive ("Bass 1.zip", "Bass 1");
    const auto before = fileBytes (archive);
    // Changed after the archive was written, so the overwrite has to produce different bytes, and
    // a later load has a recognisable value to find.
    setPlain (*processor, "swing", 0.8f);
    openEditor();

    editor->savePresetToFile (archive);
    // The question is open but not answered yet, so the archive must still hold its old bytes.
    EXPECT_EQ (fileBytes (archive), before);
    auto* question = openQuestion();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->text, "Bass 1.zip");
    EXPECT_EQ (question->getWidth(), 315);
    EXPECT_EQ (question->getHeight(), 113);
    EXPECT_EQ (question->titleArea, juce::Rectangle<int> (16, 23, 283, 17));
    // Button 1, on the left, asks for a new name and button 0, on the right, overwrites. They sit
    // symmetrically in the 315 pixels: 31 on the left, and 315 - (174 + 110) = 31 on the right.
    EXPECT_EQ (question->buttons[1].getBounds(), juce::Rectangle<int> (31, 62, 110, 32));
    EXPECT_EQ (question->buttons[0].getBounds(), juce::Rectangle<int> (174, 62, 110, 32));
    EXPECT_EQ (openCallOutBoxes (*editor)[0]->findColour (0x1000af1), juce::Colour (0xffaaaaaa));

    // triggerClick posts the click instead of running it, so the answer takes effect only once the
    // message loop runs.
    question->buttons[0].triggerClick();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return openCallOutBoxes (*editor).empty(); }, 2000));
    EXPECT_NE (fileBytes (archive), before);
    EXPECT_EQ (processor->currentPresetFile, archive.getFullPathName());
    processor->setParameterByIndex (0, 0.0f);
    ASSERT_TRUE (editor->loadPresetFile (archive));
    EXPECT_NEAR (plain (*processor, "swing"), 0.8f, 1.0e-6f);
}

TEST_F (SaveAsOverwrite, AChosenFileOfAnotherKindIsNeverTouched)
{
    const auto mine = presets.getChildFile ("mine.qovrel");
    mine.replaceWithText ("my own notes");
    openEditor();

    // The question names the chosen mine.qovrel because that file exists, but agreeing writes
    // mine.zip next to it. The notes in the chosen file must come through untouched.
    editor->savePresetToFile (mine);
    auto* question = openQuestion();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->text, "mine.qovrel");
    question->buttons[0].triggerClick();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return openCallOutBoxes (*editor).empty(); }, 2000));

    EXPECT_EQ (mine.loadFileAsString(), "my own notes");
    EXPECT_TRUE (presets.getChildFile ("mine.zip").existsAsFile());
    EXPECT_EQ (processor->currentPresetFile, presets.getChildFile ("mine.zip").getFullPathName());
}

TEST_F (SaveAsOverwrite, TheArchiveThatWouldBeWrittenCountsAsExisting)
{
    const auto archive = writeArchive ("New.zip", "New");
    const auto before = fileBytes (archive);
    openEditor();

    // No file called "New" exists, but the save would go to New.zip. The existence check must
    // therefore use the final archive name, and the question shows that name.
    editor->savePresetToFile (presets.getChildFile ("New"));
    auto* question = openQuestion();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->text, "New.zip");

    // Dismissing the box saves nothing.
    openCallOutBoxes (*editor)[0]->dismiss();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return openCallOutBoxes (*editor).empty(); }, 2000));
    EXPECT_EQ (fileBytes (archive), before);
    // A dismissed question must not make the archive the current preset either.
    EXPECT_EQ (processor->currentPresetFile, "");
}

TEST_F (SaveAsOverwrite, SaveAsNewAsksForAnotherName)
{
    const auto archive = writeArchive ("Taken.zip", "Taken");
    const auto before = fileBytes (archive);
    openEditor();

    editor->savePresetToFile (archive);
    auto* question = openQuestion();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (editor->saveChooser, nullptr);
    // The chooser must not exist before this click. It is then dropped without a result, as if no
    // name had been picked, and the existing archive has to stay as it was.
    question->buttons[1].triggerClick();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return editor->saveChooser != nullptr; }, 2000));
    editor->saveChooser.reset();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return openCallOutBoxes (*editor).empty(); }, 2000));
    EXPECT_EQ (fileBytes (archive), before);
}

TEST_F (SaveAsOverwrite, QuestionQuotesTheNameUnchanged)
{
    openEditor();
    // Built directly, without a call-out box, because only the text and the layout matter here.
    // The quotation marks inside the name must not be confused with the ones put around it.
    QoOverWritePresetWndw2 question (editor.get(), "say \"hi\".zip", juce::Colour (0xff303030),
                                     juce::Colour (0xffdddddd), juce::Colour (0xff303030), juce::Colour (0xffdddddd),
                                     juce::Colour (0xffdddddd), juce::Colour (0xff303030));
    // Twice the usual 315 by 113. The title becomes 35 high, not 2 x 17 = 34, so the height has to
    // be worked out from the actual size and not by doubling a rounded one.
    question.setSize (630, 226);
    EXPECT_EQ (question.suffix, " already exists.");
    EXPECT_EQ (question.titleArea.getHeight(), 35);

    juce::Image image (juce::Image::ARGB, 630, 226, true);
    juce::Graphics g (image);
    question.paintEntireComponent (g, false);
    saveRender (image, "editor-saveas-question");
}

TEST_F (PresetArchives, SaveWithoutACurrentFileAsksForAName)
{
    openEditor();
    // With no current file, Save falls back to asking for a name. An empty result means nothing
    // has been chosen yet, and dropping the chooser must leave the folder empty.
    editor->savePreset (false);
    ASSERT_NE (editor->saveChooser, nullptr);
    EXPECT_EQ (editor->saveChooser->getResult(), juce::File());
    editor->saveChooser.reset();
    EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (PresetArchives, ReadOnlyFoldersGetTheMessageAndNothingIsWritten)
{
    const auto locked = presets.getChildFile ("locked");
    locked.createDirectory();
    const auto archive = presets.getChildFile ("locked/Kept.zip");
    writeArchive ("locked/Kept.zip", "Kept");
    const auto before = fileBytes (archive);
    processor->setCurrentPresetFile (archive.getFullPathName());
    // Differs from the archive's name, so a refused save that had already renamed the preset to
    // "Kept" or "New" would be noticed.
    processor->setPresetName ("Other");
    openEditor();
    // The folder is only listed as read-only in the test editor, and its permissions on disk are
    // not changed. The refusal therefore has to come from the editor's check and not from a
    // failing write.
    testEditor().readOnlyFolders.add (locked);

    for (const bool saveAs : { false, true })
    {
        // Closes the message of the previous round, so the second round can't pass on a window
        // that the first one left open.
        editor->closeMessageWindow();
        if (saveAs)
            editor->savePresetToFile (locked.getChildFile ("New"));
        else
            editor->savePreset (false);

        ASSERT_NE (editor->messageWindow, nullptr) << saveAs;
        EXPECT_EQ (editor->messageWindow->text, "Folder permission denied.");
        EXPECT_EQ (editor->messageWindow->secondText, "Please check the folder permissions.");
        EXPECT_EQ (editor->messageWindow->textHeightFactor, 0.33f);
    }

    EXPECT_EQ (fileBytes (archive), before);
    EXPECT_FALSE (locked.getChildFile ("New.zip").exists());
    EXPECT_EQ (processor->presetNameValue.toString(), "Other");
    EXPECT_EQ (processor->currentPresetFile, archive.getFullPathName());
}

TEST_F (PresetArchives, SaveIntoADeletedFolderWritesNothing)
{
    const auto gone = presets.getChildFile ("gone/Lost.zip");
    processor->setCurrentPresetFile (gone.getFullPathName());
    openEditor();
    // Save As creates missing folders, but Save to a current file whose folder is gone must not
    // bring the folder back. No message appears, and the preset name still follows the path.
    editor->savePreset (false);
    EXPECT_EQ (editor->messageWindow, nullptr);
    EXPECT_FALSE (gone.getParentDirectory().exists());
    EXPECT_EQ (processor->presetNameValue.toString(), "Lost");
}

// Hostile entries: a preset whose state nests too deep or holds too much is
// refused before any parser sees it; any other is loaded as a whole, with
// exactly the layout's tree.
TEST_F (PresetArchives, HostileEntriesAreRefusedOrLoadedAsAWhole)
{
    setPlain (*processor, "swing", 0.3f);
    openEditor();
    const auto before = processor->getStateXmlText();
    const auto file = presets.getChildFile ("hostile.zip");

    for (const auto& c : HostileXml::stateCases())
    {
        writeZip (file, { { "hostile.qovrel", textBlock (c.make()) } }, 1);

        // The reader and the editor are checked separately: a refused case gives no state from the
        // reader and false from the editor, an accepted one gives both.
        EXPECT_EQ (PresetArchive::readState (file) == nullptr, c.refused) << c.name;
        EXPECT_EQ (editor->loadPresetFile (file), ! c.refused) << c.name;

        if (c.refused)
        {
            EXPECT_EQ (processor->getStateXmlText(), before) << c.name;
        }
        else
        {
            EXPECT_EQ (processor->mainTree.getNumChildren(), 10) << c.name;
            // Swing was 0.3 before, so 0 shows that the loaded state replaced the old one instead
            // of being merged into it.
            EXPECT_EQ (plain (*processor, "swing"), 0.0f) << c.name << ": applied as a whole";
            // Puts the 0.3 state back, since a later refused case compares against the same
            // snapshot.
            processor->readStateXml (*juce::parseXML (before));
        }
    }
}

// Replays every kept fuzz input of the preset reader as the entry of an
// archive: each loads or is refused without a crash, and leaves a state that
// saves and loads again.
TEST_F (PresetArchives, KeptFuzzInputsLoadOrAreRefusedSafely)
{
    const auto folder = juce::File (QOVREL_SOURCE_DIR).getChildFile ("tests/fuzz/regressions-preset");
    const auto inputs = folder.findChildFiles (juce::File::findFiles, false);
    // Without this check an empty or misplaced folder would let the loop pass without testing
    // anything.
    ASSERT_FALSE (inputs.isEmpty());

    openEditor();
    const auto file = presets.getChildFile ("kept.zip");
    for (const auto& input : inputs)
    {
        juce::MemoryBlock entry;
        ASSERT_TRUE (input.loadFileAsData (entry));
        writeZip (file, { { "kept.qovrel", entry } }, 0);
        // The result is ignored because loading and refusing are both allowed. What counts is the
        // state afterwards: its text, read back and written again, must be identical. The state is
        // not reset between inputs, so each one acts on what the previous ones left.
        editor->loadPresetFile (file);

        const auto saved = processor->getStateXmlText();
        processor->readStateXml (*juce::parseXML (saved));
        EXPECT_EQ (processor->getStateXmlText(), saved) << input.getFileName();
    }
}

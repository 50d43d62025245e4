/*
 * Indexes the files under the two asset roots by path, then reads them into objects the first time
 * they are asked for. Load picks the index entries for a name, LoadEntry serves them from the
 * cache or a loader, and LoadYaml builds shapes, data assets and object trees. A ContentContext
 * accompanies each YAML read, counts its faults and holds back work until Finish, because a
 * reference may name an object that is built later. Finish must therefore run after the whole tree
 * stands and its Roots are set. Failures are logged and stored as null, and nothing here erases
 * from the caches, so pointers handed out stay valid while the library lives.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/content/Shapes.h"
#include "platform/content/Yaml.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace Platform {

/// Reading one file: reports faults with their place, resolves references once the tree exists.
class ContentContext final : public LoadContext {
public:
    explicit ContentContext(ContentLibrary& library) : library(library) {}

    // Counts twice: errors belongs to this one read and lets BuildTemplate reject its tree, while
    // the library's total covers the whole run.
    void Fail(const Node& node, std::string_view message) override {
        Log::Error(Format("{0}: {1}", node.Where(), message));
        ++errors;
        ++library.errorCount;
    }
    // Actions run in the order they were deferred, and not before Finish is called.
    void Defer(std::function<void()> action) override { deferred.push_back(std::move(action)); }
    Object* Resolve(const Node& node, const TypeInfo& wanted, Object* holder) override;

    // Call once, after the objects are built and Roots is filled; "/" references resolved earlier
    // would find no root to start from.
    void Finish() {
        // Resolving may defer more (an inline asset with references of its own).
        for (std::size_t i = 0; i < deferred.size(); ++i) {
            // Moved out of the vector before it is called, since the action may push to deferred
            // and so reallocate the storage it would otherwise be running from. The index loop
            // rereads the size for the same reason.
            auto action = std::move(deferred[i]);
            action();
        }
        deferred.clear();
    }

    ContentLibrary& library;
    // Not owned here. Stays empty while a lone data asset is read, so a "/" reference in one is
    // reported as a fault.
    std::vector<SceneObject*> Roots;  ///< for references that start with "/"
    int errors = 0;

private:
    // Holds what Defer was given, until Finish has run it.
    std::vector<std::function<void()>> deferred;
};

namespace {

bool IsObjectType(const TypeInfo& type) { return type.IsA(TypeOf<SceneObject>()); }
bool IsComponentType(const TypeInfo& type) { return type.IsA(TypeOf<Component>()); }

// Turns a tree into what was asked for: the object itself, or a component of it. Gives null for a
// null object and for wanted types that are neither, such as a texture.
Object* PickFromObject(SceneObject* object, const TypeInfo& wanted) {
    if (!object) return nullptr;
    if (IsObjectType(wanted)) return object;
    if (IsComponentType(wanted)) return object->GetComponent(wanted);
    return nullptr;
}

std::string ReadFile(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    // Tests only that the file opened, before reading, so an empty file counts as read and gives
    // an empty string. Binary mode keeps line endings as they are in the file.
    ok = static_cast<bool>(in);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace

// Handles the forms a reference can take: a map describes a new object in place, text starting
// with "." or "/" walks an object tree, and other text is a resource name for Load. Null comes
// back both for faults and for an empty reference.
Object* ContentContext::Resolve(const Node& node, const TypeInfo& wanted, Object* holder) {
    if (node.IsMap()) {
        if (node.Find("shape") && library.shapeBuilder) {
            std::unique_ptr<Object> made = library.shapeBuilder(node, *this);
            if (!made) return nullptr;
            if (!made->Type().IsA(wanted)) {
                Fail(node, Format("a shape gives a mesh, not a {0}", wanted.Name()));
                return nullptr;
            }
            // Kept by the library because the caller receives a bare pointer. The type was checked
            // first, so a shape of the wrong kind is dropped instead of kept.
            return &library.Keep(std::move(made));
        }
        // The empty name passed on means an inline asset gets no default Name. Fields of its own
        // may defer further actions, which Finish picks up in the same loop.
        if (node.Find("asset")) {
            // An inline data asset, owned by the library like a file's.
            std::unique_ptr<Object> owned = library.BuildAsset(node, "", *this);
            Object* made = owned ? &library.Keep(std::move(owned)) : nullptr;
            if (made && !made->Type().IsA(wanted)) {
                Fail(node, Format("expected a {0}, found a {1}", wanted.Name(), made->Type().Name()));
                return nullptr;
            }
            return made;
        }
        Fail(node, Format("a reference to a {0} is a path, or a map with \"asset\" or \"shape\"", wanted.Name()));
        return nullptr;
    }
    if (!node.IsScalar()) {
        Fail(node, Format("expected a reference to a {0}, found {1}", wanted.Name(), node.Describe()));
        return nullptr;
    }
    const std::string& text = node.Text();
    // Empty text is a deliberate null reference, so it is not reported.
    if (text.empty()) return nullptr;
    if (text[0] == '.' || text[0] == '/') {
        SceneObject* base = nullptr;
        std::string_view rest = text;
        // With a root named Gate, "/Gate/Pole/Lamp" gives base Gate and rest "Pole/Lamp". If roots
        // share a name, the last one wins.
        if (text[0] == '/') {
            rest.remove_prefix(1);
            std::string_view rootName = rest.substr(0, rest.find('/'));
            for (SceneObject* root : Roots) {
                if (root->Name == rootName) base = root;
            }
            // A tree with a single root may leave the root's name out: with only Gate,
            // "/Pole/Lamp" matches no root, so Gate is the base and rest stays "Pole/Lamp". With
            // several roots the first part has to name one.
            if (!base && Roots.size() == 1) {
                base = Roots[0];
            } else {
                // For "/Gate" alone nothing follows the name, so rest becomes empty; the size test
                // keeps substr from starting past the end, which would throw.
                rest = rest.size() > rootName.size() ? rest.substr(rootName.size() + 1) : std::string_view{};
            }
        } else if (auto* component = dynamic_cast<Component*>(holder)) {
            base = &component->Owner();
        }
        if (!base) {
            Fail(node, Format("\"{0}\" is a path inside an object tree, but this is not one", text));
            return nullptr;
        }
        SceneObject* target = base->Find(rest);
        if (!target) {
            Fail(node, Format("no object at \"{0}\"", text));
            return nullptr;
        }
        // The object exists at this point, so a null result means it lacks the wanted component,
        // and that gets its own message.
        Object* picked = PickFromObject(target, wanted);
        if (!picked) Fail(node, Format("\"{0}\" has no {1}", text, wanted.Name()));
        return picked;
    }
    // Uses the default mode, so a game asset hides a framework asset of the same name. A resource
    // that exists but cannot give the wanted type is reported the same way as a missing one.
    Object* found = library.Load(text, wanted);
    if (!found) Fail(node, Format("no {0} named \"{1}\"", wanted.Name(), text));
    return found;
}

// ---- The library ---------------------------------------------------------------------------------------------

ContentLibrary::ContentLibrary(std::filesystem::path dir) : directory(std::move(dir)) {
    // The error_code overloads make a missing folder read as false instead of throwing. Either
    // root alone is enough for a valid library, and "Scenes" is optional.
    std::error_code ec;
    bool hasGame = std::filesystem::is_directory(directory / "Assets", ec);
    bool hasEngine = std::filesystem::is_directory(directory / "EngineAssets", ec);
    valid = hasGame || hasEngine;
    if (hasGame) IndexRoot(directory / "Assets", game);
    if (hasEngine) IndexRoot(directory / "EngineAssets", engine);
    // Added before any other scene folder can be, which is what lets the content's own scenes win
    // over later ones of the same name.
    AddSceneFolder(directory / "Scenes");
    AddFileLoader("txt", TypeOf<TextAsset>(), [](const std::filesystem::path& file, std::string& error) {
        bool ok = false;
        auto asset = std::make_unique<TextAsset>();
        asset->Name = file.stem().string();
        asset->Text = ReadFile(file, ok);
        if (!ok) error = "cannot be read";
        return ok ? std::unique_ptr<Object>(std::move(asset)) : nullptr;
    });
    // These copy the "txt" entry, so they must come after it is registered. Replacing the "txt"
    // loader later leaves "xml" and "json" on this one.
    fileLoaders["xml"] = fileLoaders["txt"];
    fileLoaders["json"] = fileLoaders["txt"];
    auto picture = [](const std::filesystem::path& file, std::string& error) -> std::unique_ptr<Object> {
        auto texture = Texture::Load(file.string(), error);
        // A null texture is passed on together with the reason in error, which LoadEntry logs.
        if (texture) texture->Name = file.stem().string();
        return texture;
    };
    AddFileLoader("png", TypeOf<Texture>(), picture);
    AddFileLoader("jpg", TypeOf<Texture>(), picture);
    // The default builder, in force until SetShapeBuilder replaces it.
    shapeBuilder = [](const Node& description, LoadContext& context) -> std::unique_ptr<Object> {
        return Shapes::BuildFromNode(description, context);
    };
}

ContentLibrary::~ContentLibrary() = default;

void ContentLibrary::AddSceneFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        // Looks at the folder itself, not its subfolders. try_emplace leaves a known name
        // untouched, so the first folder to supply a scene keeps it.
        if (item.path().extension() == ".yaml") scenes.try_emplace(item.path().stem().string(), item.path());
    }
}

void ContentLibrary::IndexRoot(const std::filesystem::path& root, Index& index) {
    std::error_code ec;
    // Advanced by hand with increment(ec), because the plain ++ throws when a directory cannot be
    // read; here an error ends the walk and keeps what was indexed so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        std::filesystem::path relative = std::filesystem::relative(it->path(), root, ec);
        std::string name = relative.filename().string();
        // Splits at the first dot, not the last: "Ui/Button.sprite.yaml" gets key "Ui/Button" and
        // ending "sprite.yaml", and "Ui/Button.png" joins it under the same key. Names without a
        // dot or starting with one are left out of the index.
        std::size_t dot = name.find('.');
        if (dot == std::string::npos || dot == 0) continue;
        std::string extension = name.substr(dot + 1);
        // generic_string gives forward slashes on every platform, which is how designers write the
        // paths.
        std::string key = (relative.parent_path() / name.substr(0, dot)).generic_string();
        index[key].push_back({extension, it->path()});
    }
}

void ContentLibrary::AddFileLoader(std::string extension, const TypeInfo& type, FileLoader loader) {
    // A second loader for an ending replaces the first. Only the address of the type is stored, so
    // the type must outlive the library.
    fileLoaders[std::move(extension)] = {&type, std::move(loader)};
}

// Gives the path shown in messages, relative to the content folder where that can be worked out
// and as given otherwise.
std::string ContentLibrary::Display(const std::filesystem::path& file) const {
    std::error_code ec;
    auto relative = std::filesystem::relative(file, directory, ec);
    return ec || relative.empty() ? file.string() : relative.generic_string();
}

// Returns the entry list of one root and never merges the two. If the preferred root knows the
// name at all, the other root's files stay hidden, even when none of the preferred ones fits the
// wanted type.
const std::vector<ContentLibrary::Entry>* ContentLibrary::FindEntries(std::string_view path, LoadMode mode) const {
    auto look = [&](const Index& index) -> const std::vector<Entry>* {
        auto it = index.find(path);
        return it == index.end() ? nullptr : &it->second;
    };
    switch (mode) {
        case LoadMode::PreferGameAssets: {
            auto* found = look(game);
            return found ? found : look(engine);
        }
        case LoadMode::PreferEngineAssets: {
            auto* found = look(engine);
            return found ? found : look(game);
        }
        case LoadMode::GameAssetsOnly:
            return look(game);
        case LoadMode::EngineAssetsOnly:
            return look(engine);
    }
    return nullptr;
}

// Tries the files that share a name until one yields the type. The first pass takes YAML entries
// and the second takes the rest, so "Ui/Button.sprite.yaml" is tried before "Ui/Button.png".
Object* ContentLibrary::Load(std::string_view path, const TypeInfo& type, LoadMode mode) {
    const std::vector<Entry>* entries = FindEntries(path, mode);
    if (!entries) return nullptr;
    // Prefer a described asset of the exact kind over a picture standing in for it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Entry& entry : *entries) {
            bool yaml = entry.Extension == "yaml" || entry.Extension.ends_with(".yaml");
            if ((pass == 0) != yaml) continue;
            // Sound descriptions are passed over here, though ResourcePaths still lists them.
            if (entry.Extension.ends_with("sound.yaml")) continue;
            // A file being read may name its neighbour of the same name ("Ui/Button.sprite.yaml" its picture).
            if (std::find(loading.begin(), loading.end(), entry.File.string()) != loading.end()) continue;
            if (Object* found = LoadEntry(entry, path, type)) return found;
        }
    }
    return nullptr;
}

// The cache is keyed by file, not by file and type, so one loaded object serves requests for
// different types through the conversions at the end. The path matters only on the first read,
// where it supplies a default name.
Object* ContentLibrary::LoadEntry(const Entry& entry, std::string_view path, const TypeInfo& type) {
    std::string key = entry.File.string();
    Object* object = nullptr;
    // A null stored for a file that failed is found here too, so the file is neither read nor
    // logged again.
    if (auto it = cache.find(key); it != cache.end()) {
        object = it->second.get();
    } else if (entry.Extension == "yaml" || entry.Extension.ends_with(".yaml")) {
        object = LoadYaml(entry, path);
    } else if (auto loader = fileLoaders.find(entry.Extension); loader != fileLoaders.end()) {
        // Only read a file whose kind can give what is asked for.
        bool useful = loader->second.first->IsA(type) ||
                      (type.IsA(TypeOf<Sprite>()) && loader->second.first->IsA(TypeOf<Texture>()));
        if (!useful) return nullptr;
        std::string error;
        std::unique_ptr<Object> made = loader->second.second(entry.File, error);
        if (!made) {
            Log::Error(Format("{0}: {1}", Display(entry.File), error));
            ++errorCount;
            cache[key] = nullptr;
            return nullptr;
        }
        object = made.get();
        cache[key] = std::move(made);
    }
    if (!object) return nullptr;
    if (object->Type().IsA(type)) return object;
    // Reached when the file is a tree but something other than an object was asked for, which
    // gives a component on the root or null.
    if (auto* root = dynamic_cast<SceneObject*>(object)) return PickFromObject(root, type);
    if (type.IsA(TypeOf<Sprite>())) {
        if (auto* source = dynamic_cast<SpriteSource*>(object)) return source->GetSprite();
        if (auto* texture = dynamic_cast<Texture*>(object)) {
            // A picture used as a sprite: all of it, pivot in the middle.
            auto& sprite = derived[key];
            if (!sprite) {
                auto made = std::make_unique<Sprite>();
                made->Name = texture->Name;
                made->Texture = Ref<Texture>(texture);
                // Covers the full picture in pixels: a 64 by 32 texture gives {0, 0, 64, 32}.
                made->Area = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
                sprite = std::move(made);
            }
            return sprite.get();
        }
    }
    return nullptr;
}

// Parses one file and stores the result in the cache itself, so LoadEntry does not. Parse faults
// are stored as null; a tree with faulty parts is still kept, minus those parts.
Object* ContentLibrary::LoadYaml(const Entry& entry, std::string_view path) {
    std::string key = entry.File.string();
    std::string display = Display(entry.File);
    if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
        Log::Error(Format("{0}: uses itself", display));
        ++errorCount;
        return nullptr;
    }
    Node spec;
    std::string error;
    if (!ParseYamlFile(entry.File.string(), display, spec, error)) {
        Log::Error(error);
        ++errorCount;
        cache[key] = nullptr;
        return nullptr;
    }
    if (!spec.IsMap()) {
        Log::Error(Format("{0}: expected a map of an object or an asset, found {1}", spec.Where(), spec.Describe()));
        ++errorCount;
        cache[key] = nullptr;
        return nullptr;
    }
    // Marks the file as being read for as long as its contents and deferred references are worked
    // on, so Load skips it when they name it. The pop below must stay paired with this on each way
    // out.
    loading.push_back(key);
    // The last part of the requested path is the default name: "Cars/Saloon" gives "Saloon".
    std::string name = std::filesystem::path(std::string(path)).filename().string();
    ContentContext context(*this);
    Object* result = nullptr;
    if (spec.Find("shape")) {
        std::unique_ptr<Object> mesh = shapeBuilder(spec, context);
        if (auto* typed = dynamic_cast<Mesh*>(mesh.get()); typed && !spec.Find("Name")) typed->Name = name;
        result = mesh.get();
        cache[key] = std::move(mesh);
    } else if (spec.Find("asset")) {
        std::unique_ptr<Object> asset = BuildAsset(spec, name, context);
        result = asset.get();
        cache[key] = std::move(asset);
        context.Finish();
    } else {
        std::unique_ptr<SceneObject> root = BuildObject(spec, name, context);
        // Has to precede Finish, where "/" references look for their root. The tree goes into the
        // cache only after its references are resolved.
        context.Roots = {root.get()};
        context.Finish();
        result = root.get();
        cache[key] = std::move(root);
    }
    loading.pop_back();
    return result;
}

// Creates an object by type name and fills it through the type's field list. A bad field is
// reported and skipped so that the remaining ones are still read; only an unusable type gives
// null.
std::unique_ptr<Object> ContentLibrary::BuildAsset(const Node& spec, std::string_view name, ContentContext& context) {
    const Node* kind = spec.Find("asset");
    const TypeInfo* type = kind && kind->IsScalar() ? FindType(kind->Text()) : nullptr;
    // Components and scene objects are refused although they may be creatable, since they belong
    // in object trees.
    if (!type || !type->IsCreatable() || IsComponentType(*type) || IsObjectType(*type)) {
        context.Fail(kind ? *kind : spec, Format("unknown asset type \"{0}\"", kind ? kind->Text() : ""));
        return nullptr;
    }
    std::unique_ptr<Object> made = type->Create();
    Object* asset = made.get();
    const FieldList* fields = type->Fields();
    // Saved and put back at the end so that a caller in the middle of another object's fields gets
    // its own holder back.
    Object* previousHolder = context.Holder;
    context.Holder = asset;
    bool named = false;
    for (const auto& [field, value] : spec.Entries()) {
        if (field == "asset") continue;
        const FieldList::Entry* entry = fields ? fields->Find(field) : nullptr;
        if (!entry) {
            context.Fail(value, Format("{0} has no field \"{1}\"", type->Name(), field));
            continue;
        }
        named = named || field == "Name";
        entry->Read(static_cast<Object*>(asset), value, context);
    }
    // A type with a Name field takes the file's name unless the file sets one. It goes through the
    // same field reader as written values do.
    if (!named && !name.empty() && fields) {
        if (const FieldList::Entry* entry = fields->Find("Name")) {
            entry->Read(static_cast<Object*>(asset), Node::MakeScalar(std::string(name), true), context);
        }
    }
    context.Holder = previousHolder;
    return made;
}

// Builds one object and, by recursion, its children, all sharing one context so that references
// are resolved after the entire tree exists. It never returns null: a faulty spec yields a plain
// object with the default name, so reading goes on and further faults are reported too.
std::unique_ptr<SceneObject> ContentLibrary::BuildObject(const Node& spec, std::string_view defaultName,
                                                         ContentContext& context) {
    if (!spec.IsMap()) {
        context.Fail(spec, Format("expected an object (a map), found {0}", spec.Describe()));
        return std::make_unique<SceneObject>(std::string(defaultName));
    }
    std::unique_ptr<SceneObject> object;
    // Looked up ahead of the loop, so "use" takes effect first wherever it stands in the map; the
    // other keys then change the copy.
    if (const Node* use = spec.Find("use")) {
        SceneObject* base = use->IsScalar() ? LoadTemplate(use->Text()) : nullptr;
        if (!base) {
            context.Fail(*use, Format("no template named \"{0}\"", use->IsScalar() ? use->Text() : ""));
            object = std::make_unique<SceneObject>(std::string(defaultName));
        } else {
            // A copy, because the loaded template is cached and shared, and the edits below would
            // otherwise show up in every later use. defaultName is not applied here.
            object = World::CopyInert(*base);
        }
    } else {
        object = std::make_unique<SceneObject>(std::string(defaultName));
    }

    auto readVector = [&](const Node& value, Vector3& out, std::string_view what) {
        return Detail::ReadFloats(value, &out[0], 3, context, what);
    };
    const Node* overrides = nullptr;
    for (const auto& [key, value] : spec.Entries()) {
        if (key == "use") continue;
        if (key == "name") {
            Detail::ReadText(value, object->Name, context);
        } else if (key == "tag") {
            Detail::ReadText(value, object->Tag, context);
        } else if (key == "layer") {
            // A layer name is tried first, then a number from 0 to 31. "8" becomes layer 8 unless
            // a layer bears that name, while "32" and "-1" are reported.
            int layer = value.IsScalar() ? Layers::NameToLayer(value.Text()) : -1;
            std::int64_t number = 0;
            if (layer < 0 && value.IsScalar() && TryParseInt64(value.Text(), number) && number >= 0 && number < 32) {
                layer = static_cast<int>(number);
            }
            if (layer < 0)
                context.Fail(value, Format("unknown layer {0}", value.Describe()));
            else
                object->Layer = layer;
        } else if (key == "static") {
            Detail::ReadBool(value, object->IsStatic, context);
        } else if (key == "active") {
            bool active = true;
            // Like the keys below, it is applied only when the value could be read, so a faulty
            // value leaves the object as it was.
            if (Detail::ReadBool(value, active, context)) object->SetActive(active);
        } else if (key == "position") {
            Vector3 position(0.0f);
            if (readVector(value, position, "a position [x, y, z]")) object->SetLocalPosition(position);
        } else if (key == "rotation") {
            Vector3 euler(0.0f);
            if (readVector(value, euler, "angles [x, y, z] in degrees")) object->SetLocalEulerAngles(euler);
        } else if (key == "scale") {
            Vector3 scale(1.0f);
            if (readVector(value, scale, "a scale [x, y, z]")) object->SetLocalScale(scale);
        } else if (key == "components") {
            if (!value.IsSequence()) {
                context.Fail(value, "components are a list");
                continue;
            }
            for (const Node& item : value.Items()) {
                std::string typeName;
                const Node* fields = nullptr;
                // Two forms are accepted: the bare type name, or a map with exactly one key, the
                // type name, whose value holds the fields.
                if (item.IsScalar()) {
                    typeName = item.Text();
                } else if (item.IsMap() && item.Size() == 1) {
                    typeName = item.Entries()[0].first;
                    fields = &item.Entries()[0].second;
                } else {
                    context.Fail(item, "a component is its type name, or a map of its type name to its fields");
                    continue;
                }
                const TypeInfo* type = FindType(typeName);
                if (!type || !IsComponentType(*type) || !type->IsCreatable()) {
                    context.Fail(item, Format("unknown component type \"{0}\"", typeName));
                    continue;
                }
                std::unique_ptr<Object> made = type->Create();
                // The IsComponentType test above is what makes this downcast valid. Ownership
                // passes straight on to a new unique_ptr and then to the object.
                auto* component = static_cast<Component*>(made.release());
                // Attached before its fields are read, because Resolve asks a component for its
                // owner when a path starts with ".".
                Component& added = object->AddComponent(std::unique_ptr<Component>(component));
                // A type name with nothing after the colon is a component with default values, not
                // a fault.
                if (fields && !fields->IsNull()) {
                    if (!fields->IsMap()) {
                        context.Fail(*fields, Format("the fields of {0} are a map", typeName));
                        continue;
                    }
                    Object* previousHolder = context.Holder;
                    context.Holder = &added;
                    const FieldList* list = type->Fields();
                    for (const auto& [field, fieldValue] : fields->Entries()) {
                        // Handled apart from the field list because it goes through SetEnabled, so
                        // "enabled" works for any component type.
                        if (field == "enabled") {
                            bool enabled = true;
                            if (Detail::ReadBool(fieldValue, enabled, context)) added.SetEnabled(enabled);
                            continue;
                        }
                        const FieldList::Entry* entry = list ? list->Find(field) : nullptr;
                        if (!entry) {
                            context.Fail(fieldValue, Format("{0} has no field \"{1}\"", typeName, field));
                            continue;
                        }
                        entry->Read(static_cast<Object*>(&added), fieldValue, context);
                    }
                    context.Holder = previousHolder;
                }
            }
        } else if (key == "children") {
            if (!value.IsSequence()) {
                context.Fail(value, "children are a list");
                continue;
            }
            for (const Node& item : value.Items()) object->AdoptChild(BuildObject(item, "Object", context));
        } else if (key == "set") {
            // Only remembered here and applied after the loop, so overrides can reach components
            // and children listed later in the same map.
            overrides = &value;
        } else {
            context.Fail(value, Format("an object has no \"{0}\" (name, tag, layer, static, active, position, "
                                       "rotation, scale, components, children, use, set)",
                                       key));
        }
    }
    if (overrides) {
        if (!overrides->IsMap()) {
            context.Fail(*overrides, "\"set\" is a map of \"Path/Type.Field\" to values");
        } else {
            for (const auto& [key, value] : overrides->Entries()) ApplyOverride(*object, key, value, context);
        }
    }
    return object;
}

// Splits the key at its last slash and the first dot after that. "Lamp/Light.Color" gives path
// "Lamp", type "Light", field "Color" and head "Lamp/Light"; "Light.Color" has an empty path and
// so means the root itself.
void ContentLibrary::ApplyOverride(SceneObject& root, const std::string& key, const Node& value,
                                   ContentContext& context) {
    std::size_t slash = key.rfind('/');
    std::size_t dot = key.find('.', slash == std::string::npos ? 0 : slash + 1);
    if (dot == std::string::npos) {
        context.Fail(value, Format("\"{0}\" should read \"Path/Type.Field\"", key));
        return;
    }
    std::string head = key.substr(0, dot);
    std::string field = key.substr(dot + 1);
    std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
    std::string typeName = slash == std::string::npos ? head : key.substr(slash + 1, dot - slash - 1);
    const TypeInfo* type = FindType(typeName);
    // A component type takes precedence over an object of the same name. In "Pole/Lamp.active", if
    // Lamp is no component type, the whole head "Pole/Lamp" is taken as the path of an object.
    if (!type || !IsComponentType(*type)) {
        // "Path.active" and the like: a property of the object itself.
        SceneObject* target = root.Find(head);
        if (!target) {
            context.Fail(value, Format("no object at \"{0}\" and no component type \"{1}\"", head, typeName));
            return;
        }
        Node wrapper = Node::MakeMap();
        wrapper.Set(field, value);
        wrapper.SetMark(value.FileHandle(), value.Line(), value.Column());
        if (field == "active") {
            bool active = true;
            if (Detail::ReadBool(value, active, context)) target->SetActive(active);
        } else if (field == "position" || field == "rotation" || field == "scale") {
            Vector3 v(0.0f);
            if (!Detail::ReadFloats(value, &v[0], 3, context, "three numbers")) return;
            if (field == "position")
                target->SetLocalPosition(v);
            else if (field == "rotation")
                target->SetLocalEulerAngles(v);
            else
                target->SetLocalScale(v);
        } else if (field == "name") {
            Detail::ReadText(value, target->Name, context);
        } else {
            context.Fail(value, Format("cannot set \"{0}\" of an object", field));
        }
        return;
    }
    SceneObject* target = path.empty() ? &root : root.Find(path);
    if (!target) {
        context.Fail(value, Format("no object at \"{0}\"", path));
        return;
    }
    Component* component = target->GetComponent(*type);
    if (!component) {
        context.Fail(value, Format("\"{0}\" has no {1}", path.empty() ? root.Name : path, typeName));
        return;
    }
    if (field == "enabled") {
        bool enabled = true;
        if (Detail::ReadBool(value, enabled, context)) component->SetEnabled(enabled);
        return;
    }
    // Uses the fields of the component actually found, not of the type named in the key, so naming
    // a base type still reaches fields of the derived one.
    const FieldList* list = component->Type().Fields();
    const FieldList::Entry* entry = list ? list->Find(field) : nullptr;
    if (!entry) {
        context.Fail(value, Format("{0} has no field \"{1}\"", typeName, field));
        return;
    }
    Object* previousHolder = context.Holder;
    // Lets a "." path in an override start from the changed component's owner, as it does for
    // fields written in place.
    context.Holder = component;
    entry->Read(static_cast<Object*>(component), value, context);
    context.Holder = previousHolder;
}

SceneObject* ContentLibrary::LoadTemplate(std::string_view path, LoadMode mode) {
    return dynamic_cast<SceneObject*>(Load(path, TypeOf<SceneObject>(), mode));
}

std::vector<Object*> ContentLibrary::LoadAll(std::string_view folder, const TypeInfo& type, LoadMode mode) {
    std::string prefix(folder);
    // The added slash keeps "Cars" from matching "CarsOld/Van". A resource named exactly like the
    // folder argument is accepted as well, and an empty folder matches everything.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::map<std::string, const Index*> names;
    auto collect = [&](const Index& index, bool overwrite) {
        for (const auto& [key, entries] : index) {
            if (!prefix.empty() && !key.starts_with(prefix) && key != folder) continue;
            if (overwrite || !names.contains(key)) names[key] = &index;
        }
    };
    switch (mode) {
        case LoadMode::PreferGameAssets:
            // The preferred root is collected last and overwrites the other, so each name has one
            // winner, the same one Load would choose.
            collect(engine, true);
            collect(game, true);
            break;
        case LoadMode::PreferEngineAssets:
            collect(game, true);
            collect(engine, true);
            break;
        case LoadMode::GameAssetsOnly:
            collect(game, true);
            break;
        case LoadMode::EngineAssetsOnly:
            collect(engine, true);
            break;
    }
    std::vector<Object*> found;
    // Names come out in sorted order, and those that cannot give the type are left out. A YAML
    // file has to be read before its type is known, so a wide search can load, and report faults
    // in, files of other types.
    for (const auto& [key, index] : names) {
        LoadMode only = index == &game ? LoadMode::GameAssetsOnly : LoadMode::EngineAssetsOnly;
        if (Object* object = Load(key, type, only)) found.push_back(object);
    }
    return found;
}

const SceneAsset* ContentLibrary::LoadScene(std::string_view name) {
    if (auto it = loadedScenes.find(name); it != loadedScenes.end()) return it->second.get();
    auto file = scenes.find(name);
    if (file == scenes.end()) return nullptr;
    std::string display = Display(file->second);
    Node spec;
    std::string error;
    // The empty slot is made before parsing, so a faulty scene is remembered as null and not
    // parsed again. The reference stays valid because inserting into a std::map does not move its
    // nodes.
    auto& slot = loadedScenes[std::string(name)];
    if (!ParseYamlFile(file->second.string(), display, spec, error)) {
        Log::Error(error);
        ++errorCount;
        return nullptr;
    }
    const Node* objects = spec.IsMap() ? spec.Find("objects") : nullptr;
    if (!objects || !objects->IsSequence()) {
        Log::Error(Format("{0}: a scene is a map with a list \"objects\"", spec.Where()));
        ++errorCount;
        return nullptr;
    }
    auto asset = std::make_unique<SceneAsset>();
    asset->Name = std::string(name);
    ContentContext context(*this);
    for (const Node& item : objects->Items()) {
        asset->Roots.push_back(BuildObject(item, "Object", context));
        // Finish waits until all roots are listed, so one root may refer to another that comes
        // later in the file. Faults inside objects are counted but do not stop the scene from
        // being returned.
        context.Roots.push_back(asset->Roots.back().get());
    }
    context.Finish();
    slot = std::move(asset);
    return slot.get();
}

bool ContentLibrary::HasScene(std::string_view name) const { return scenes.contains(name); }

std::vector<std::string> ContentLibrary::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, file] : scenes) names.push_back(name);
    return names;
}

std::vector<std::pair<std::string, std::string>> ContentLibrary::ResourcePaths(LoadMode mode) const {
    std::vector<std::pair<std::string, std::string>> paths;
    // Any mode other than EngineAssetsOnly lists the game root. A name appears once for each of
    // its files.
    const Index& index = mode == LoadMode::EngineAssetsOnly ? engine : game;
    for (const auto& [key, entries] : index) {
        for (const Entry& entry : entries) paths.emplace_back(key, entry.Extension);
    }
    return paths;
}

std::unique_ptr<SceneObject> ContentLibrary::BuildTemplate(const Node& spec, std::string_view name) {
    ContentContext context(*this);
    auto root = BuildObject(spec, name, context);
    context.Roots = {root.get()};
    context.Finish();
    // Stricter than loading from a file: one fault in this spec rejects the tree. Faults inside a
    // template it uses count in that template's own context, not here. The result is not cached
    // and belongs to the caller.
    return context.errors == 0 ? std::move(root) : nullptr;
}

}  // namespace Platform

/*
 * Keeps a tree of local position, rotation and scale values and turns them into world poses and
 * matrices. Links run both ways, as a child list and a father link, and the walks downwards follow
 * a child only where both agree. World positions and rotations are worked out by climbing the
 * father links, while world matrices are cached per transform. A cached matrix is current only if
 * the ancestors' values have not changed since, so a setter stores its local value first and then
 * goes through NotifyChanged, or InvalidateCacheBelow for the silent forms, which clears the
 * caches of the loaded subtree.
 */
#include "Runtime/BaseClasses/Transform.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

namespace
{
// Counts the non-empty path elements that FindRelative accepts: the 2000th is still followed, the
// 2001st ends the search with null.
const int kMaxFindDepth = 2000;
// Deeper parent chains than this only come from damaged data.
const size_t kMaxHierarchyDepth = 100000;
// Tolerance for comparing scale components: 1.00005 counts as 1, so such a transform is classed as
// unscaled.
const float kScaleEpsilon = 0.0001F;

// Combines the kind bits of a parent's world matrix with a child's local
// scale kind: scale bits accumulate, mirroring toggles.
int CombineTransformKind(int parentKind, int localKind)
{
    // Both scale bits can be set at once: a uniform parent over a non-uniform child gives both, so
    // code that reads the kind has to test the non-uniform bit first.
    int scaleBits = (parentKind | localKind) & (kUniformScaleTransform | kNonUniformScaleTransform);
    int kind = scaleBits != 0 ? scaleBits : kNoScaleTransform;
    // XOR, because two mirrorings cancel: a mirrored child under a mirrored parent has ordinary
    // handedness again.
    if ((parentKind ^ localKind) & kOddNegativeScaleTransform)
        kind |= kOddNegativeScaleTransform;
    return kind;
}

// Zero maps to zero instead of infinity, so inverting a flattened axis collapses it and keeps the
// other axes finite: scale (2, 0, 1) inverts to (0.5, 0, 1).
float SafeReciprocal(float v)
{
    return v != 0.0F ? 1.0F / v : 0.0F;
}

Vector3f SafeReciprocal(const Vector3f& v)
{
    return Vector3f(SafeReciprocal(v.x), SafeReciprocal(v.y), SafeReciprocal(v.z));
}

// The diagonal of invRotation * rotationScale: the scale left once the
// rotation is taken out.
Vector3f ExtractScale(const Quaternionf& rotation, const Matrix3x3f& rotationScale)
{
    // The product can hold shear, which the returned diagonal drops. With a parent scaled (2, 1,
    // 1) and a child turned 45 degrees about z, the product has 1.5, 1.5, 1 on its diagonal and
    // -0.5 beside it in x and y; the result is (1.5, 1.5, 1).
    Matrix3x3f scale = QuaternionToMatrix3x3(Inverse(rotation)) * rotationScale;
    return Vector3f(scale.Get(0, 0), scale.Get(1, 1), scale.Get(2, 2));
}

// True if either the transform or its game object is a prefab or persistent; a transform without a
// game object is judged on its own flags.
bool ResidesInPrefab(const Transform& transform)
{
    if (transform.IsPrefabParent() || transform.IsPersistent())
        return true;
    Ordel::GameObject* gameObject = transform.GetGameObjectPtr();
    return gameObject != nullptr && (gameObject->IsPrefabParent() || gameObject->IsPersistent());
}

bool NameEquals(const char* name, const char* element, size_t length)
{
    // The element is not null-terminated at length, hence the separate end check. For the element
    // "Arm" of "Arm/Hand", the name "Armor" passes the strncmp but fails because name[3] is 'o'. A
    // shorter name fails in strncmp, so name[length] is not read past its end.
    return std::strncmp(name, element, length) == 0 && name[length] == '\0';
}

// Walks a relative path from a transform: empty elements are skipped, ".."
// goes to the parent, any other element to the first child with that name.
Transform* FindRelative(Transform* start, const char* path)
{
    Transform* current = start;
    int levels = 0;
    const char* element = path;
    for (;;)
    {
        const char* slash = std::strchr(element, '/');
        size_t length = slash != nullptr ? size_t(slash - element) : std::strlen(element);
        if (length > 0)
        {
            if (++levels > kMaxFindDepth)
                return nullptr;
            if (length == 2 && element[0] == '.' && element[1] == '.')
            {
                current = current->GetParent();
            }
            else
            {
                Transform* found = nullptr;
                for (int i = 0; i < current->GetChildrenCount() && found == nullptr; ++i)
                {
                    Transform* child = current->GetChild(i);
                    // A child link can resolve to null, so it is tested before its name is read.
                    if (child != nullptr && NameEquals(child->GetName(), element, length))
                        found = child;
                }
                current = found;
            }
            if (current == nullptr)
                return nullptr;
        }
        if (slash == nullptr)
            return current;
        element = slash + 1;
    }
}

// Scratch stack shared by the walks below. Each walk works above the size it
// found and restores it, so a walk may run inside another.
std::vector<Transform*>& TraversalStack()
{
    // One stack per thread. Callers hold a reference to the vector and use indices, not element
    // pointers, because a nested walk may make it grow and move its storage.
    static thread_local std::vector<Transform*> stack;
    return stack;
}
} // namespace

// The identity matrix is only a starting value; the false flag makes the first request compute the
// real one.
Transform::Transform(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_LocalRotation(Quaternionf::identity), m_LocalPosition(Vector3f::zero),
      m_LocalScale(Vector3f::one), m_CachedWorldMatrix(Matrix4x4f::identity), m_CachedWorldKind(kNoScaleTransform),
      m_HasCachedWorldMatrix(false), m_LocalScaleKind(kNoScaleTransform), m_Flags(0)
{
}

Transform::~Transform()
{
    // Never load here; only loaded neighbours hold links to this transform.
    if (Transform* parent = m_Father.FindLoaded())
        parent->RemoveChild(this);
    for (LazyPtr<Transform>& link : m_Children)
    {
        Transform* child = link.FindLoaded();
        // Children whose father link names another transform are left alone. The others become
        // roots with their local values unchanged, so their cached world matrices, which included
        // this transform, have to go.
        if (child != nullptr && child->m_Father.Is(this))
        {
            child->m_Father.SetObject(nullptr);
            child->InvalidateCacheBelow();
        }
    }
    m_Children.clear();
}

template<class TransferFunction>
void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation");
    transfer.Transfer(m_LocalPosition, "m_LocalPosition");
    transfer.Transfer(m_LocalScale, "m_LocalScale");

    // The links are copied out as instance IDs, so transferring them does not resolve the
    // neighbours. Filling the list beforehand gives a write the current values and a read
    // something to replace.
    std::vector<PPtr<Transform>> children;
    children.reserve(m_Children.size());
    for (const LazyPtr<Transform>& child : m_Children)
        children.push_back(PPtr<Transform>::FromInstanceID(child.GetInstanceID()));
    transfer.Transfer(children, "m_Children", kHideInEditorMask);

    PPtr<Transform> father = PPtr<Transform>::FromInstanceID(m_Father.GetInstanceID());
    transfer.Transfer(father, "m_Father", kHideInEditorMask);

    // Anything but a write may have changed the IDs, so they are copied back here. Links whose ID
    // is unchanged are not touched.
    if (!transfer.IsWriting())
    {
        // Reading replaces the links; a remap pass rewrites those it changed.
        if (children.size() != m_Children.size())
            m_Children.resize(children.size());
        for (size_t i = 0; i < children.size(); ++i)
            if (m_Children[i].GetInstanceID() != children[i].GetInstanceID())
                m_Children[i].SetInstanceID(children[i].GetInstanceID());
        if (m_Father.GetInstanceID() != father.GetInstanceID())
            m_Father.SetInstanceID(father.GetInstanceID());
    }
    if (transfer.IsReading())
    {
        // The scale kind is derived and not transferred, so it has to be rebuilt from the scale
        // just read.
        m_HasCachedWorldMatrix = false;
        RecalculateScaleKind();
    }
}

void Transform::Reset()
{
    Super::Reset();
    m_LocalRotation = Quaternionf::identity;
    m_LocalPosition = Vector3f::zero;
    m_LocalScale = Vector3f::one;
    // The kind has to follow the scale before anybody asks for a world matrix, since the cached
    // world kind is built from it.
    RecalculateScaleKind();
    InvalidateCacheBelow();
}

void Transform::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // Comes before the notification, because a handler may ask for the world matrix and its kind
    // at once.
    RecalculateScaleKind();
    // Fields written in place: tell the hierarchy; otherwise only the caches.
    if (mode == kPostLoadReapply)
        NotifyChanged(kPositionChanged | kRotationChanged | kScaleChanged);
    else
        InvalidateCacheBelow();
}

// Repairs links that disagree. Children that are missing, are this transform itself or name
// another father are dropped from the list; then this transform leaves a father that does not list
// it or that closes a loop, and becomes a root.
void Transform::CheckConsistency()
{
    Super::CheckConsistency();
    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i].Resolve();
        // After an erase the next link moves into slot i, so i advances only when the link is
        // kept.
        if (child == nullptr || child == this || !child->m_Father.Is(this))
            m_Children.erase(m_Children.begin() + i);
        else
            ++i;
    }
    Transform* parent = m_Father.Resolve();
    if (parent != nullptr)
    {
        bool listed = false;
        for (const LazyPtr<Transform>& link : parent->m_Children)
            listed = listed || link.Is(this);
        if (!listed || parent == this || IsOwnAncestor())
            DetachFromFather(parent);
    }
}

// A damaged file can link transforms into a loop whose parent and child links
// agree with each other; every hierarchy walk would then run forever.
bool Transform::IsOwnAncestor() const
{
    size_t steps = 0;
    for (Transform* t = m_Father.FindLoaded(); t != nullptr; t = t->m_Father.FindLoaded())
    {
        // The step limit catches loops that do not contain this transform: if it hangs below A,
        // and A and B are each other's father, t never equals this. The walk then ends at step
        // 100001 and reports true, which makes the caller detach it.
        if (t == this || ++steps > kMaxHierarchyDepth)
            return true;
    }
    return false;
}

void Transform::DetachFromFather(Transform* parent)
{
    // If the father did not list this transform, the loop removes nothing and only the father link
    // is cleared.
    for (size_t i = 0; i < parent->m_Children.size(); ++i)
    {
        if (parent->m_Children[i].Is(this))
        {
            parent->m_Children.erase(parent->m_Children.begin() + i);
            break;
        }
    }
    m_Father.SetObject(nullptr);
}

// ---------------------------------------------------------------------------
// Local values

void Transform::RecalculateScaleKind()
{
    const Vector3f& s = m_LocalScale;
    int kind;
    if (!CompareApproximately(s.x, s.y, kScaleEpsilon) || !CompareApproximately(s.y, s.z, kScaleEpsilon))
        kind = kNonUniformScaleTransform;
    else if (!CompareApproximately(s.x, 1.0F, kScaleEpsilon))
        kind = kUniformScaleTransform;
    else
        kind = kNoScaleTransform;
    if (s.x * s.y * s.z < 0.0F)
        kind |= kOddNegativeScaleTransform;
    m_LocalScaleKind = kind;
}

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    NotifyChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    // Stored at unit length, because the world walks rotate vectors by this quaternion directly
    // and invert it as a pure rotation.
    m_LocalRotation = NormalizeQuaternionSafe(rotation);
    NotifyChanged(kRotationChanged);
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    RecalculateScaleKind();
    NotifyChanged(kScaleChanged);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalRotation = NormalizeQuaternionSafe(rotation);
    m_LocalPosition = position;
    m_LocalScale = scale;
    RecalculateScaleKind();
    // One message carries all three bits, so handlers run once and see the finished pose instead
    // of a half-set one.
    NotifyChanged(kPositionChanged | kRotationChanged | kScaleChanged);
}

Vector3f Transform::GetLocalEulerAngles() const
{
    // Only the quaternion is stored, so angles that were set may read back as a different triple
    // for the same rotation.
    Vector3f euler = QuaternionToEuler(m_LocalRotation);
    return Vector3f(Rad2Deg(euler.x), Rad2Deg(euler.y), Rad2Deg(euler.z));
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    Vector3f radians(Deg2Rad(degrees.x), Deg2Rad(degrees.y), Deg2Rad(degrees.z));
    SetLocalRotation(EulerToQuaternion(radians));
}

// ---------------------------------------------------------------------------
// World values

Vector3f Transform::GetPosition() const
{
    Vector3f position = m_LocalPosition;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        position = RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, position)) + t->m_LocalPosition;
    return position;
}

// Multiplies rotations only, so mirroring or shear from scaled ancestors does not show in the
// result.
Quaternionf Transform::GetRotation() const
{
    Quaternionf rotation = m_LocalRotation;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        rotation = t->m_LocalRotation * rotation;
    return rotation;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
    {
        position = RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, position)) + t->m_LocalPosition;
        rotation = t->m_LocalRotation * rotation;
    }
}

// Stores the value without clearing caches or sending messages; the caller has to finish with
// NotifyChanged or InvalidateCacheBelow. If an ancestor has zero scale on an axis, the inverse
// yields zero there and that part of the requested position cannot be reached.
void Transform::SetPositionInternal(const Vector3f& position)
{
    Transform* parent = GetParent();
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

void Transform::SetRotationInternal(const Quaternionf& rotation)
{
    Transform* parent = GetParent();
    // World rotation is parent times local, so the parent's inverse goes on the left. The same
    // duty to notify or invalidate falls on the caller.
    Quaternionf local = parent != nullptr ? Inverse(parent->GetRotation()) * rotation : rotation;
    m_LocalRotation = NormalizeQuaternionSafe(local);
}

void Transform::SetPosition(const Vector3f& position)
{
    SetPositionInternal(position);
    NotifyChanged(kPositionChanged);
}

void Transform::SetPositionSilently(const Vector3f& position)
{
    SetPositionInternal(position);
    // World matrices below stay correct, but no game object receives kTransformChanged.
    InvalidateCacheBelow();
}

void Transform::SetPositionWithLocalOffset(const Vector3f& position, const Vector3f& localOffset)
{
    SetPosition(position + TransformPoint(localOffset) - GetPosition());
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    SetRotationInternal(rotation);
    NotifyChanged(kRotationChanged);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    // The order of these two does not matter: both depend on the parent's pose and not on each
    // other.
    SetPositionInternal(position);
    SetRotationInternal(rotation);
    NotifyChanged(kPositionChanged | kRotationChanged);
}

void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionInternal(position);
    SetRotationInternal(rotation);
    InvalidateCacheBelow();
}

Vector3f Transform::GetLossyScale() const
{
    // An approximation when a rotated transform sits under a non-uniform scale, since shear has no
    // place in three numbers. GetWorldScaleMatrix keeps the whole matrix.
    return ExtractScale(GetRotation(), Matrix3x3f(GetLocalToWorldMatrix()));
}

void Transform::RotateAround(const Vector3f& worldAxis, float angle)
{
    // The world axis is brought into the transform's own space, which is why the new turn is
    // multiplied on the right of the local rotation.
    Vector3f localAxis = InverseTransformDirection(worldAxis);
    // Compares the squared length, so an axis shorter than about 0.003 is ignored and no change is
    // announced. It also keeps a zero axis out of Normalize.
    if (SqrMagnitude(localAxis) <= 0.00001F)
        return;
    SetLocalRotation(m_LocalRotation * AxisAngleToQuaternion(Normalize(localAxis), angle));
}

void Transform::RotateAroundLocal(const Vector3f& localAxis, float angle)
{
    if (SqrMagnitude(localAxis) <= 0.00001F)
        return;
    // Multiplied on the left, so the axis is read in the parent's space and not in the transform's
    // own rotated axes.
    SetLocalRotation(AxisAngleToQuaternion(Normalize(localAxis), angle) * m_LocalRotation);
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f result = point;
    // Starts at this transform, unlike GetPosition, so its own scale and rotation count too. The
    // point (0, 0, 0) gives the same result as GetPosition.
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        result = RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, result)) + t->m_LocalPosition;
    return result;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    std::vector<Transform*>& chain = TraversalStack();
    size_t base = chain.size();
    // The inverse has to begin at the root, but the links used here lead upwards. The chain is
    // therefore collected first, with this transform at base and the root last, and then read
    // backwards.
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        chain.push_back(const_cast<Transform*>(t));
    Vector3f result = point;
    for (size_t i = chain.size(); i-- > base;)
    {
        const Transform* t = chain[i];
        // Undoes the steps of TransformPoint in reverse: shift, then rotation, then scale. For an
        // unrotated root at (0, 5, 0) with scale 2, the point (2, 5, 0) becomes (2, 0, 0) and then
        // (1, 0, 0).
        result = RotateVectorByQuat(Inverse(t->m_LocalRotation), result - t->m_LocalPosition);
        result = Scale(result, SafeReciprocal(t->m_LocalScale));
    }
    chain.resize(base);
    return result;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    // Uses rotation alone, so a direction keeps its length whatever the scale of the hierarchy.
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Inverse(GetRotation()), direction);
}

// ---------------------------------------------------------------------------
// Matrices

Matrix4x4f Transform::GetLocalMatrix() const
{
    Matrix4x4f matrix;
    matrix.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return matrix;
}

// Although const, this fills the caches of this transform and of the uncached ancestors above it.
// The returned reference is to the cache itself, so copy it if the value has to outlive a later
// change.
const Matrix4x4f& Transform::GetLocalToWorldMatrix() const
{
    if (m_HasCachedWorldMatrix)
        return m_CachedWorldMatrix;

    // The transforms up to the first ancestor with a valid cache, computed
    // from the top down; each matrix builds on its parent's.
    std::vector<Transform*>& chain = TraversalStack();
    size_t base = chain.size();
    // Stopping at a cached ancestor relies on that cache being current, which holds because a
    // change clears the caches of the loaded transforms below it as well.
    for (const Transform* t = this; t != nullptr && !t->m_HasCachedWorldMatrix; t = t->GetParent())
        chain.push_back(const_cast<Transform*>(t));
    // Goes from the topmost uncached transform down to this one, so a parent's matrix and kind are
    // ready before its child reads them.
    for (size_t i = chain.size(); i-- > base;)
    {
        Transform* t = chain[i];
        Transform* parent = t->GetParent();
        if (parent != nullptr)
        {
            MultiplyMatrices3x4(parent->m_CachedWorldMatrix, t->GetLocalMatrix(), t->m_CachedWorldMatrix);
            t->m_CachedWorldKind = CombineTransformKind(parent->m_CachedWorldKind, t->m_LocalScaleKind);
        }
        else
        {
            t->m_CachedWorldMatrix = t->GetLocalMatrix();
            t->m_CachedWorldKind = CombineTransformKind(kNoScaleTransform, t->m_LocalScaleKind);
        }
        t->m_HasCachedWorldMatrix = true;
    }
    chain.resize(base);
    return m_CachedWorldMatrix;
}

int Transform::GetLocalToWorldMatrix(Matrix4x4f& matrix) const
{
    matrix = GetLocalToWorldMatrix();
    return m_CachedWorldKind;
}

int Transform::GetTransformKind() const
{
    // Called for its side effect: the kind is refreshed together with the matrix and would be
    // stale without it.
    GetLocalToWorldMatrix();
    return m_CachedWorldKind;
}

// Computed afresh on each call. The local matrix applies scale, then rotation and shift, so its
// inverse is inverse scale times inverse TR. The loop appends the parents' inverses on the right,
// which makes a world point pass through the root's inverse first. Zero scale gives zeros, not
// infinities.
Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f result = Matrix4x4f::identity;
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
    {
        Matrix4x4f inverseScale;
        inverseScale.SetScale(SafeReciprocal(t->m_LocalScale));
        Matrix4x4f inverseTR;
        inverseTR.SetTRInverse(t->m_LocalPosition, t->m_LocalRotation);
        Matrix4x4f inverseLocal;
        MultiplyMatrices3x4(inverseScale, inverseTR, inverseLocal);
        MultiplyMatrices3x4(result, inverseLocal, result);
    }
    return result;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    Matrix4x4f matrix;
    // Scale is left out of the axes only; the position still includes the effect of the ancestors'
    // scales.
    matrix.SetTR(GetPosition(), GetRotation());
    return matrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    Matrix4x4f matrix;
    matrix.SetTRInverse(GetPosition(), GetRotation());
    return matrix;
}

int Transform::GetWorldScaleMatrix(Matrix4x4f& matrix) const
{
    int kind = GetTransformKind();
    // The mirror bit needs no test of its own: a negative scale product cannot come from
    // components that are all near 1, so a scale bit is set with it.
    if (kind & (kUniformScaleTransform | kNonUniformScaleTransform))
    {
        Matrix3x3f scale = QuaternionToMatrix3x3(Inverse(GetRotation())) * Matrix3x3f(GetLocalToWorldMatrix());
        matrix.FromMatrix3x3(scale);
    }
    else
        matrix = Matrix4x4f::identity;
    return kind;
}

// In both branches matrix times scaleMatrix is the full world matrix. Non-uniform scale is moved
// into scaleMatrix; uniform scale stays inside matrix and its size is reported separately.
int Transform::GetTransformMatrixSplitScale(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix, float& uniformScale) const
{
    int kind = GetLocalToWorldMatrix(matrix);
    if (kind & kNonUniformScaleTransform)
    {
        matrix = GetLocalToWorldMatrixNoScale();
        GetWorldScaleMatrix(scaleMatrix);
        uniformScale = 1.0F;
    }
    else
    {
        scaleMatrix = Matrix4x4f::identity;
        // With uniform scale all axes have the same length, so one is enough. The length has no
        // sign: a scale of (-2, -2, -2) reports 2, and the mirroring shows only in the returned
        // kind.
        uniformScale = (kind & kUniformScaleTransform) ? Magnitude(matrix.GetAxisX()) : 1.0F;
    }
    return kind;
}

// ---------------------------------------------------------------------------
// Hierarchy

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= int(m_Children.size()))
        return nullptr;
    return m_Children[index].Resolve();
}

Transform& Transform::GetRoot()
{
    Transform* root = this;
    while (Transform* parent = root->GetParent())
        root = parent;
    return *root;
}

// The number of ancestors: 0 for a root, 1 for its direct child.
int Transform::GetDepth() const
{
    int depth = 0;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        ++depth;
    return depth;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // Starts at this transform, so it counts as a child of itself. Reparent needs that to refuse a
    // transform as its own parent along with its descendants.
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        if (t == &ancestor)
            return true;
    return false;
}

// Changes the list only; the child's father link is left for the caller to settle. Returns the
// index the child had, or -1 if it was not listed.
int Transform::RemoveChild(const Transform* child)
{
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (m_Children[i].Is(child))
        {
            m_Children.erase(m_Children.begin() + i);
            return int(i);
        }
    }
    return -1;
}

// All refusals come before the first change, so a false result leaves the hierarchy as it was. A
// null parent makes the transform a root. Without kKeepWorldPose the local values stay and the
// world pose follows the new parent.
bool Transform::Reparent(Transform* parent, int flags)
{
    Ordel::GameObject* gameObject = GetGameObjectPtr();
    Ordel::GameObject* parentObject = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    if ((gameObject != nullptr && gameObject->IsDestroying()) || (parentObject != nullptr && parentObject->IsDestroying()))
        return false;
    if (parent != nullptr && parent->IsChildOf(*this))
        return false;
    if (ResidesInPrefab(*this) || (parent != nullptr && ResidesInPrefab(*parent)))
    {
        ErrorStringWithInstanceID("Setting the parent of a transform which resides in a prefab is disabled to prevent data corruption.",
                                  GetInstanceID());
        return false;
    }

    // The world pose has to be taken while the old father link still stands. The matrix part is
    // copied, since the cache it comes from is about to be cleared.
    Vector3f worldPosition = GetPosition();
    Quaternionf worldRotation = GetRotation();
    Matrix3x3f worldRotationScale(GetLocalToWorldMatrix());

    // Removed first and then appended, so giving a transform its current parent again moves it to
    // the end of the list.
    if (Transform* oldParent = GetParent())
        oldParent->RemoveChild(this);
    if (parent != nullptr)
        parent->m_Children.push_back(LazyPtr<Transform>(this));
    m_Father.SetObject(parent);
    InvalidateCacheBelow();

    if (flags & kKeepWorldPose)
    {
        // Rotation has to be set before the scale, because ExtractScale below takes the new local
        // rotation out of the matrix.
        SetRotationInternal(worldRotation);
        SetPositionInternal(worldPosition);
        if (parent != nullptr)
        {
            Matrix3x3f inverseParent(parent->GetLocalToWorldMatrix());
            // A parent without volume keeps the local scale as it is.
            if (inverseParent.Invert())
                m_LocalScale = ExtractScale(m_LocalRotation, inverseParent * worldRotationScale);
        }
        else
            m_LocalScale = ExtractScale(m_LocalRotation, worldRotationScale);
        RecalculateScaleKind();
    }

    NotifyChanged(kPositionChanged | kRotationChanged | kScaleChanged | kParentingChanged);
    return true;
}

Transform* Transform::Find(const char* path)
{
    if (path == nullptr)
        return nullptr;
    // A leading slash turns this into a search by name among active objects, in which this
    // transform plays no part. An empty path returns this transform.
    if (path[0] == '/')
        return FindTransformWithPath(path);
    return FindRelative(this, path);
}

// ---------------------------------------------------------------------------
// Change notification

void Transform::InvalidateCacheBelow()
{
    std::vector<Transform*>& stack = TraversalStack();
    size_t base = stack.size();
    stack.push_back(this);
    while (stack.size() > base)
    {
        Transform* t = stack.back();
        stack.pop_back();
        t->m_HasCachedWorldMatrix = false;
        // Children that are not loaded have no cache yet.
        for (const LazyPtr<Transform>& link : t->m_Children)
            if (Transform* child = link.FindLoaded(); child != nullptr && child != t && child->m_Father.Is(t))
                stack.push_back(child);
    }
}

namespace
{
struct ChangeReceiver
{
    // An ID and not a pointer, since an earlier handler may destroy the transform before its turn
    // comes.
    int transformID;
    int mask;
};

// Scratch list of the receivers of change messages, used as the traversal
// stack is: each notification works above the size it found and restores
// it, so a handler may notify again; the list keeps its room.
std::vector<ChangeReceiver>& ChangeReceivers()
{
    static thread_local std::vector<ChangeReceiver> receivers;
    return receivers;
}
} // namespace

// Expects the new local values and the scale kind to be stored already. The mask says what changed
// on this transform; handlers may move, reparent or destroy transforms.
void Transform::NotifyChanged(int mask)
{
    // A transform without children (most moved and animated objects): its
    // cache is the only one, and its own game object hears at once, by
    // pointer (no handler has run yet, so nothing can have destroyed it).
    if (m_Children.empty())
    {
        m_HasCachedWorldMatrix = false;
        Ordel::GameObject* gameObject = GetGameObjectPtr();
        if (gameObject != nullptr && (gameObject->GetSupportedMessages() & Ordel::kSupportsTransformChanged))
            gameObject->SendMessage(kTransformChanged, mask, ClassID(int));
        return;
    }

    // First drop every cache below and note who wants to hear about it; only
    // then run the handlers, which may change the hierarchy again.
    std::vector<ChangeReceiver>& receivers = ChangeReceivers();
    const size_t firstReceiver = receivers.size();

    std::vector<Transform*>& stack = TraversalStack();
    size_t base = stack.size();
    stack.push_back(this);
    while (stack.size() > base)
    {
        Transform* t = stack.back();
        stack.pop_back();
        t->m_HasCachedWorldMatrix = false;
        Ordel::GameObject* gameObject = t->GetGameObjectPtr();
        if (gameObject != nullptr && (gameObject->GetSupportedMessages() & Ordel::kSupportsTransformChanged))
            receivers.push_back({t->GetInstanceID(), t == this ? mask : (mask | kPositionChanged)});
        for (const LazyPtr<Transform>& link : t->m_Children)
            if (Transform* child = link.FindLoaded(); child != nullptr && child != t && child->m_Father.Is(t))
                stack.push_back(child);
    }

    // By index and by copy: a handler's own notification adds to the list.
    const size_t endReceiver = receivers.size();
    // The traversal stack is back at its base size here, and the end was fixed before the first
    // handler, so receivers added by a nested notification are left to that notification.
    for (size_t i = firstReceiver; i < endReceiver; ++i)
    {
        const ChangeReceiver receiver = receivers[i];
        // Looked up again just before sending: a transform destroyed in the meantime gives null
        // and is skipped.
        Transform* t = dynamic_pptr_cast<Transform>(Object::FindLoadedObject(receiver.transformID));
        Ordel::GameObject* gameObject = t != nullptr ? t->GetGameObjectPtr() : nullptr;
        if (gameObject != nullptr)
            gameObject->SendMessage(kTransformChanged, receiver.mask, ClassID(int));
    }
    receivers.resize(firstReceiver);
}

IMPLEMENT_CLASS(Transform)
IMPLEMENT_OBJECT_SERIALIZE(Transform)

// ---------------------------------------------------------------------------

Transform* FindTransformWithPath(const char* path)
{
    // Finds an active object by path. Only the first element is looked up by name across the
    // active objects; the remainder is walked from each candidate by FindRelative.
    if (path == nullptr)
        return nullptr;
    bool rootOnly = path[0] == '/';
    if (rootOnly)
        ++path;
    if (path[0] == '\0')
        return nullptr;

    const char* slash = std::strchr(path, '/');
    size_t firstLength = slash != nullptr ? size_t(slash - path) : std::strlen(path);
    const char* rest = slash != nullptr ? slash + 1 : nullptr;

    const Ordel::GameObject::ActiveNamed* named =
        Ordel::GameObject::FindActiveNamed(std::string_view(path, firstLength));
    if (named == nullptr)
        return nullptr;
    // With equal names the order decides: tagged objects are tried before untagged ones.
    const Ordel::GameObject::ActiveList* lists[2] = {&named->tagged, &named->untagged};
    for (const Ordel::GameObject::ActiveList* list : lists)
    {
        for (const ListNode<Ordel::GameObject>& node : *list)
        {
            Ordel::GameObject& gameObject = *node;
            Transform* transform = gameObject.GetTransformPtr();
            // After a leading slash only roots qualify: "/Arm" skips an "Arm" that has a parent,
            // while "Arm" accepts it.
            if (transform == nullptr || (rootOnly && transform->GetParent() != nullptr))
                continue;
            // A failed walk moves on to the next object of that name, so "A/B" is found even if
            // the first "A" has no "B". For "Arm/" the rest is empty and the walk returns "Arm"
            // itself.
            Transform* found = rest != nullptr ? FindRelative(transform, rest) : transform;
            if (found == nullptr)
                continue;
            Ordel::GameObject* foundObject = found->GetGameObjectPtr();
            // The walk can reach inactive children, so the target is checked here; an inactive one
            // does not end the search.
            if (foundObject != nullptr && foundObject->IsActive())
                return found;
        }
    }
    return nullptr;
}

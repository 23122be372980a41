using OrdelEngine;

// A second camera that looks into the scene through an object: it copies
// the main camera's pose relative to the reference frame, as local values
// under its own parent (the frame's place on the other side of the lens).
// It is switched with its object's visibility.
public class LensCamera : MonoBehaviour
{
    // The lens material's aspect parameter, shared with the goggles' lens.
    public const string kAspectProperty = "_Aspect";

    public Camera lensCamera;
    public Component frame;
    public Animation clipAnimation;
    public string clipName;

    void OnVisibilityChange(VisibilityMessage message)
    {
        if (lensCamera != null)
            lensCamera.enabled = message.visible;
        if (clipAnimation != null && !string.IsNullOrEmpty(clipName))
        {
            if (message.visible)
                clipAnimation.Play(clipName);
            else
                clipAnimation.Stop();
        }
        Camera main = Camera.main;
        if (renderer != null && main != null)
            renderer.material.SetFloat(kAspectProperty, main.aspect);
    }

    void Update()
    {
        Camera main = Camera.main;
        if (lensCamera == null || frame == null || main == null)
            return;
        Transform reference = frame.transform;
        Quaternion inverse = Quaternion.Inverse(reference.rotation);
        Transform lens = lensCamera.transform;
        lens.localPosition = inverse * (main.transform.position - reference.position);
        lens.localRotation = inverse * main.transform.rotation;
        lensCamera.fieldOfView = main.fieldOfView;
    }
}

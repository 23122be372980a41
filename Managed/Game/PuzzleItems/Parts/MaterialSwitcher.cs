// The material switch under the name some graphs know it by.
public class MaterialSwitcher : SavableMaterialSwitch
{
}
